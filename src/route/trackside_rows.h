#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/fixed4.h"
#include "platform/picture.h"
#include "route/ats_target.h"

namespace kestro {

// Objects beside the track. Positions in position units, distances cm (computed at
// set-up), speeds km/h. What a drive changes of them (aspects, passed, phases) lives in
// the drive state.

struct SignalRow {
  // 0 block logic; 1 fixedAspect while clockTicks < holdUntil; 2 always fixedAspect;
  // 3 fixedAspect while station holdStation's flag is not set.
  int control = 0;
  int signalField2 = 0;
  int signalField3 = 0;
  int signalType = 0;
  int fromPos = 0;       // first position from which the signal is in view
  int toPos = 0;         // the signal itself; in view up to here, exclusive
  int signalField7 = 0;  // first ATS beacon, the warning point
  int signalPos = 0;     // second ATS beacon, the stop point at the signal
  int fixedAspect = 0;
  int holdUntil = 0;
  int holdStation = 0;
  // Fields 12 to 21 place the signal pictures; field 22 is kept only.
  int signalField12 = 0;
  int signalField13 = 0;
  int signalField14 = 0;
  int signalField15 = 0;
  int signalField16 = 0;
  int signalField17 = 0;
  int signalField18 = 0;
  int signalField19 = 0;
  int signalField20 = 0;
  int signalField21 = 0;
  int signalField22 = 0;
};

// A road-traffic light cycling through six phases.
struct TrafficSignalRow {
  int lightPos = 0;
  int fromPos = 0;
  int toPos = 0;
  // Phase k (0..5): picture pattern, length in ticks of 100 ms, and the flag choosing the
  // second-light pattern and the distance text.
  std::array<int, 6> phasePattern{};
  std::array<int, 6> phaseTicks{};
  std::array<int, 6> phaseFlag{};
  int approachPos = 0;  // 0: none
  int approachEndPos = 0;
  int approachPattern = 0;
  int approachPattern2 = 0;
  int noApproach = 0;
  std::int64_t lightDistance = 0;
  std::int64_t approachDistance = 0;
};

// A gradient over a stretch, both ends exclusive; level between rows.
struct SlopeRow {
  Fixed4 gradient;  // permil, rising positive
  int fromPos = 0;
  int toPos = 0;
};

struct SignRow {
  int signPattern = 0;
  int fromPos = 0;
  int toPos = 0;
  // 1 to 999: seconds in the stretch before the next pattern; 1000 and above: the
  // clockTicks after which it changes; 0 never.
  int signChange = 0;
};

struct AnimRow {
  int fromPos = 0;
  int toPos = 0;
  int frameTicks = 0;  // one step every frameTicks + 1 ticks
  int basePattern = 0;
};

struct SpeedLimitRow {
  int limitSpeed = 0;
  int limitPattern = 0;
  AtsTargetKind targetKind = AtsTargetKind{};  // of the ATS target added for the limit
  int fromPos = 0;
  int toPos = 0;
  int releasePattern = 0;
  std::int64_t limitDistance = 0;
};

struct SpeedCheck1Row {
  int noticeSpeed = 0;
  int checkSpeed = 0;
  int checkPos = 0;
  int checkSignal = 0;  // 0 always applies; a signal number: only while it shows stop
  std::int64_t checkDistance = 0;
};

struct SpeedCheck2Row {
  int checkSpeed = 0;
  int checkField2 = 0;  // kept only
  int fromPos = 0;
  int toPos = 0;
  std::int64_t fromDistance = 0;
};

struct CrossRow {
  int crossPattern = 0;
  int crossVoice = 0;
  int enterPos = 0;
  int leavePos = 0;
  int crossStation = 0;  // 0 none; else a station number
};

// A picture of "[SignImageList]" with the size its overlay takes from it.
struct SignImage {
  std::string fileName;
  int size = 0;  // pixels
  Picture picture;
};

// A picture of "[SignalImageList]": the main signal or one of the three sub-signals.
struct SignalImage {
  int patternWidth = 0;
  int patternHeight = 0;
  std::string fileName;
  Picture picture;
};

// A picture of the image lists that only keep their pictures.
struct ListImage {
  std::string fileName;
  Picture picture;
};

}  // namespace kestro
