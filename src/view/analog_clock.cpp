/*
 * Turns the clock's ticks into a second of the day, that second into three hand angles, and the
 * hands into scene lines moved to the clock's place on the panel. The second is matched to the
 * clock text's, so the two do not disagree while a tick is turning over.
 */
#include "view/analog_clock.h"

#include <cmath>
#include <numbers>

#include "data/rounding.h"
#include "data/vehicle_params.h"
#include "view/scene_builder.h"

namespace kestro {
namespace {

constexpr int kTicksPerSecond = 30;
constexpr int kClockCentre = 25;

SceneLine hand(long double degrees, int length) {
  const long double theta = degrees * std::numbers::pi_v<long double> / 180;
  SceneLine line;
  line.x1 = kClockCentre;
  line.y1 = kClockCentre;
  line.x2 = static_cast<double>(roundEven(kClockCentre + length * std::sin(theta)));
  // Angles run clockwise from twelve and y grows downwards, hence the minus before the cosine.
  line.y2 = static_cast<double>(roundEven(kClockCentre - length * std::cos(theta)));
  line.colour = 0x000000;
  line.width = 1;
  return line;
}

}  // namespace

std::array<SceneLine, 3> clockHands(int daySecond, int handLength) {
  const int h = daySecond / 3600;
  const int m = daySecond / 60 % 60;
  const int s = daySecond % 60;
  const int hourLength = static_cast<int>(roundHalfAway(handLength * 0.6L));
  // At 10:30:15 (37815) the hands stand at 315, 181.5 and 90 degrees. Hours past 12 need no
  // wrapping, since sine and cosine repeat after 360.
  return {hand(h * 30 + m * 0.5L, hourLength), hand(m * 6 + s * 0.1L, handLength),
          hand(s * 6, handLength)};
}

int shownClockSecond(const DriveState& state, const ViewState& view) {
  if (view.clockSecondShown < 0 || state.clockTicks < 0)
    return -1;
  const int now = state.clockTicks / kTicksPerSecond;
  // The second may have turned since the last tick: the clock still shows the one before.
  if (now % 60 != view.clockSecondShown && now > 0 && (now - 1) % 60 == view.clockSecondShown)
    return now - 1;
  return now;
}

void addAnalogClock(const SceneSnapshot& snapshot, double top, Scene& scene) {
  if (!snapshot.vehicle)
    return;
  const PanelLayout& panel = snapshot.vehicle->panelLayout;
  const int second = shownClockSecond(snapshot.state, snapshot.view);
  if (panel.clockX <= 0 || panel.clockY <= 0 || second < 0)
    return;
  for (SceneLine line : clockHands(second, panel.clockHand)) {
    line.x1 += panel.clockX;
    line.x2 += panel.clockX;
    line.y1 += panel.clockY + top;
    line.y2 += panel.clockY + top;
    scene.items.emplace_back(line);
  }
}

}  // namespace kestro
