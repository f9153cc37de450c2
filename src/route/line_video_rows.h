#pragma once

#include <cstdint>
#include <string>

namespace kestro {

// Positions are position units of 1/30 s of the main video as recorded; distances cm.

// A stretch of line on which another video file is shown instead of the main video.
struct MovieSwitchData {
  // 0 or 1: the switch video follows the train's position; 2: it plays by itself while
  // the train stands.
  int switchKind = 0;
  int fromPos = 0;
  int toPos = 0;          // last position of the stretch, inclusive
  std::string movieName;  // file stem: dataPath + movieName + ".avi"
  int endFrame = 0;       // switch-video frame counter value at which the switch ends
  // Kind 2: the station whose stop point the train is placed at; kinds 0 and 1: the
  // main-video position at which the drive goes on.
  int target = 0;
  int startTime = 0;   // kind 2 starts only once clockTicks is past this
  int soundFrame = 0;  // switch-video frame counter value at which soundIndex starts
  int soundIndex = 0;  // environment sound number
};

// One stretch of the simulated preceding train: from the stop point of stationIndex up
// to that of the next row's station.
struct PreTrainRow {
  int stationIndex = 0;
  int speed = 0;       // km/h
  int departTime = 0;  // clockTicks before which the train waits at the station
};

// One segment of the recording speed profile: the recording train's speed varied
// linearly from speedAtFrom at fromPos to speedAtTo at toPos (both inclusive).
struct SpeedUnitRow {
  int fromPos = 0;
  int toPos = 0;
  long double speedAtFrom = 0;  // km/h
  long double speedAtTo = 0;    // km/h
  // Computed at set-up: distance run from the start of the profile to the end of this
  // segment, cm.
  std::int64_t endDistance = 0;
};

}  // namespace kestro
