#pragma once

#include <vector>

namespace kestro {

// Flags of one station for the present drive, all clear at its start.
struct StationFlags {
  bool inWindow = false;         // the train is, or was last, inside this station's window
  bool stopHandled = false;      // arrival processed: doors opened or the stop registered
  bool departureBegun = false;   // departure sound started, next target chosen
  bool doorsClosedHere = false;  // doors closed by the departure sequence
  bool oneManCallDone = false;
  bool overrunAnnounced = false;
};

// Stations, doors and the end of the drive. Distances in cm, times in clockTicks.
struct StationState {
  int targetStation = 0;
  long double stopTargetPos = 0;
  long double stopDistance = 0;  // stopTargetPos - position, negative after an overrun
  int lastDepartedStation = 0;
  int lastStation = 0;  // last arrived at; selects the call-outs
  bool doorCommand = false;
  bool doorsOpen = false;  // open or still closing, until the door-close sound has ended
  // Doors closed and locked. Held here whether or not the panel draws a door lamp, so
  // that closing completes on every vehicle.
  bool doorPilotLamp = true;
  int dwellStartClock = 0;
  bool departureCallPending = false;  // the first power notch after the doors close calls
  int doorChance = 0;                 // one-man: percent chance of the door sounds at this station
  int doorRoll = 0;                   // 0..99, drawn on arrival
  std::vector<StationFlags> stationFlags;  // one per station of the line
  // Overlays and panel: the station the stop board stands for plus 1 (0 none), the
  // station the train monitor shows, whether the departure marker is shown, and the stop
  // alert lamp of the approach alarm.
  int stopMarkerImage = 0;
  int stationMonitorImage = 0;
  bool departureMarkerShown = true;
  bool stopAlertLamp = false;
  bool driveEndRequested = false;
  bool closeRequested = false;  // the driving window closes at the next rendered frame
};

}  // namespace kestro
