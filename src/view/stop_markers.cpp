#include "view/stop_markers.h"

#include <cstddef>

#include "core/finite_arithmetic.h"
#include "data/rounding.h"

namespace kestro {
namespace {

constexpr long double kLinesShownBelow = 10000;  // cm
constexpr long double kLinesGrowBelow = 2000;    // cm

// A place in pixels, rounded half away from zero. The line file gives the perspective and
// the tolerance and the settings file the view height as any int, so a place may lie far
// beyond an end of int (the track's vanishing point just ahead of the train divides by
// almost 0): it stops at that end, far out of view, as the sprites' own places do.
int asPixels(long double value) {
  return clampToInt(roundHalfAway(value));
}

}  // namespace

std::array<StopLinePlace, 3> stopLinePlaces(long double stopDistance, int tolerance,
                                            long double perspectiveDistance, int perspectiveHeight,
                                            int viewHeight) {
  // The height follows the stop point for all three lines, so that they grow together.
  const bool near = stopDistance < kLinesGrowBelow;
  const int nearHeight = asPixels(stopDistance / 100 * -0.15L + 4);
  const long double distances[3] = {stopDistance - tolerance, stopDistance,
                                    stopDistance + tolerance};
  const int farHeights[3] = {0, 1, 0};
  std::array<StopLinePlace, 3> places;
  for (std::size_t i = 0; i < 3; ++i) {
    const long double d = distances[i];
    if (stopDistance < kLinesShownBelow && d > 0 && perspectiveDistance != 0) {
      const long double metres = d / 100;
      places[i].y =
          asPixels(viewHeight - metres / (metres + perspectiveDistance) * perspectiveHeight);
      places[i].height = near ? nearHeight : farHeights[i];
    } else {
      places[i].y = kStopLineAway;
    }
  }
  return places;
}

std::optional<RemainBoardPlace> remainBoardPlace(long double stopDistance, int viewHeight) {
  const long double d = stopDistance;
  const long double h = viewHeight;
  if (d < -2000 || d >= 20000)
    return std::nullopt;
  RemainBoardPlace place;
  if (d >= 10000)
    place.frame = 0;
  else if (d >= 5000)
    place.frame = 1;
  else if (d >= 0)
    place.frame = 2;
  else
    place.frame = 3;
  const long double span = d >= 2000 ? 20000 : 2000;  // cm the visible part stands for
  place.y = asPixels(h - roundHalfAway(h / span * d) - 2 * h);
  return place;
}

}  // namespace kestro
