#pragma once

#include <cstdint>

namespace kestro {

// One row of the ATS-P target list, built at set-up and sorted by ascending distance.
struct AtsTarget {
  // Kinds of target: signals, station stop patterns; a speed limit carries its own
  // targetKind (1 is supervised, other values are never matched).
  static constexpr int kSignal = 2;
  static constexpr int kStation = 3;

  std::int64_t distance = 0;  // cm
  int targetSpeed = 0;        // km/h
  int signalIndex = 0;        // the signal's row for kind 2, else 0
  int stationIndex = 0;       // the station's row for kind 3, else 0
  int kind = 0;
};

}  // namespace kestro
