#pragma once

#include <cstdint>

namespace kestro {

// What an ATS-P target stands for. A speed limit row carries its own kind from the line
// file, kept as the number given: a limit of any kind but kSupervisedLimit is never
// matched.
enum class AtsTargetKind : int {
  kSupervisedLimit = 1,
  kSignal = 2,
  kStation = 3,  // a station's stop pattern
};

// One row of the ATS-P target list, built at set-up and sorted by ascending distance.
struct AtsTarget {
  std::int64_t distance = 0;  // cm
  int targetSpeed = 0;        // km/h
  int signalIndex = 0;        // the signal's row for kSignal, else 0
  int stationIndex = 0;       // the station's row for kStation, else 0
  AtsTargetKind kind = AtsTargetKind{};
};

}  // namespace kestro
