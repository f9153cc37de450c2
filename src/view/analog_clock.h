#pragma once

#include <array>

#include "core/drive_state.h"
#include "view/scene.h"
#include "view/view_state.h"

namespace kestro {

struct SceneSnapshot;

// The hands of the 50 x 50 analog clock in its own pixels: hour, minute, second, each from
// the centre (25, 25), ends rounded half to even. The hour hand is 0.6 of handLength
// (rounded half away from zero). daySecond: seconds since midnight.
std::array<SceneLine, 3> clockHands(int daySecond, int handLength);

// The second of the day the clock shows: the one the last tick drew, which the clock text
// names (clockSecondShown); -1 before the first tick has drawn it.
int shownClockSecond(const DriveState& state, const ViewState& view);

// The analog clock at the vehicle's "[Clock]" place of the drawing area standing top
// pixels down: its three black hands as lines on a transparent ground, so that nothing
// of the clock's square hides the panel. Nothing when either coordinate is 0 or below or
// before the first tick.
void addAnalogClock(const SceneSnapshot& snapshot, double top, Scene& scene);

}  // namespace kestro
