#pragma once

#include <vector>

namespace kestro {

// Flags of one station for the present drive.
struct StationFlags {
  bool arrived = false;
  bool stopEvaluated = false;
  bool departureBegun = false;
  bool doorsClosed = false;
  bool presentationShown = false;  // the two flags of the overlays and texts
  bool presentationDone = false;
};

// Stations, doors and the end of the drive. Distances in cm.
struct StationState {
  int targetStation = 0;
  long double stopTargetPos = 0;
  long double stopDistance = 0;  // stopTargetPos - position, negative after an overrun
  int lastDepartedStation = 0;
  int lastStation = 0;  // last arrived at; selects the call-outs
  bool doorCommand = false;
  bool doorsOpen = false;  // open or still closing, until the door-close sound has ended
  int dwellStartClock = 0;
  std::vector<StationFlags> stationFlags;  // one per station of the line
  bool driveEndRequested = false;
  bool closeRequested = false;  // the driving window closes at the next rendered frame
};

}  // namespace kestro
