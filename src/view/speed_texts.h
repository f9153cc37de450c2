#pragma once

#include <string>

#include "core/drive_state.h"
#include "view/view_state.h"

namespace kestro {

// The speed read-out: km/h to one decimal in a field of five, then " km/h".
std::string speedTextOf(long double speedKmh);

// The distance to the stop point in metres, from cm: no decimal beyond 10 m, one beyond
// 5 m, two within 5 m (either side of the point), then " m".
std::string remainingTextOf(long double stopDistanceCm);

// The word for the wheels' slip: "空転" slipping under power, "滑走" skidding under
// braking, else empty.
std::string slipTextOf(WheelSlip slip);

// Tick, after the speed integration (stage 5): the speed and distance texts from the
// speed and distance this tick has reached, and the slip word of its integration.
void composeSpeedTexts(const DriveState& state, ViewState& view);

}  // namespace kestro
