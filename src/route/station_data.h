#pragma once

#include <cstdint>
#include <string>

namespace kestro {

// One station of the line ("[Station]"), numbered from 0 in file order. Positions in
// position units, distances cm, times clockTicks (1/30 s since midnight).
struct StationData {
  std::string name;
  // 0 passenger stop with door work; 1 passing point, never a stop target; 2 stop without
  // door work; 3 stop target whose next-station text is the first "[InfoLabel]" text.
  int kind = 0;
  int stopPos = 0;
  int stopTolerance = 0;   // cm, half length of the stopping window
  int arrivalSound = 0;    // environment sound; its length is the minimum dwell
  int departureSound = 0;  // environment sound that ends at departTime
  int stationSound = 0;    // environment sound of the station area
  int departTime = 0;
  int lineSpeedAfter = 0;  // km/h, ATS-P free-running speed up to the next station
  int stopPattern = 0;     // 1 on a kind 0 station: an ATS-P stop target 20 m beyond
  int doorPanelMark = 0;   // 1: the second door-open panel picture in the stopping window
  int rushChance = 0;
  int rushDelay = 0;  // 1/10 s
  int reserved14 = 0;
  int doorSoundChance = 0;  // 0 to 100

  // Computed at set-up.
  std::int64_t stopPointDistance = 0;
  std::int64_t frontMarkDistance = 0;  // stopPointDistance - stopTolerance
  std::int64_t rearMarkDistance = 0;   // stopPointDistance + stopTolerance
};

// A timing stretch of "[Time]": both ends exclusive.
struct TimeCheckRow {
  int fromPos = 0;
  int toPos = 0;
  int checkTime = 0;  // scheduled passing time, clockTicks
};

}  // namespace kestro
