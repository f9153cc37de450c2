#pragma once

#include <cstddef>
#include <optional>

#include "route/line_data.h"

namespace kestro {

// A train at rest farther than this from every stop mark is not standing at a station
// (a signal, say), cm.
inline constexpr long double kStationReachCm = 30000;

// The station the train's head at position (cm) stands at: the stop (a station not run
// through) whose stop mark lies nearest and within kStationReachCm; the first of two as
// near. None when every stop mark is farther.
std::optional<std::size_t> nearestStop(const LineData& line, long double position);

}  // namespace kestro
