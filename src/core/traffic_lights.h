#pragma once

#include <cstddef>

#include "core/drive_context.h"

namespace kestro {

struct TrafficSignalRow;

// What the road traffic lights of one tick did to the notice that a light ahead is about
// to change: left it as it was, raised it or took it down. Of two rows that touch it in
// one tick the later one counts.
enum class ApproachNotice { kUnchanged, kRaised, kCleared };

// Tick: the road traffic lights, each "[TrafficSignal]" row in table order. The current
// phase counts down; a phase that has run out hands over to the next (after phase 6
// comes phase 1), a phase of no length in the same tick, so that one tick passes each
// phase at most once. Past half the way from the approach point to the light, up to the
// approach's end, the second light shows the row's pattern for the phase (the notice is
// raised when the pattern changes, unless the phase's flag is 1); it goes dark within 15
// frames of the light's stretch end, and the notice is taken down within 15 frames of
// the approach's end.
ApproachNotice updateTrafficLights(DriveContext& context);

// The flag (0 or 1) of the current phase of light `row`: a light without an entry in the
// state stands in its first phase; a phase outside 1 to 6 has flag 0.
int currentPhaseFlag(const DriveState& state, const TrafficSignalRow& light, std::size_t row);

}  // namespace kestro
