#pragma once

#include <array>
#include <optional>

namespace kestro {

// A stop line painted on the track in perspective: its top and height, pixels of the video
// area. A line not placed stands out of view at y = kStopLineAway with its height as it was.
struct StopLinePlace {
  int y = 0;
  std::optional<int> height;  // empty: left as it was

  bool operator==(const StopLinePlace&) const = default;
};

constexpr int kStopLineAway = -100;

// The front, stop-point and rear lines for a stop point stopDistance cm ahead with a
// window of +-tolerance cm; the track vanishes perspectiveDistance m ahead, rising
// perspectiveHeight pixels above the bottom edge of a video viewHeight high. The lines
// show only within 100 m of the stop point, and the height grows from 1 to 4 pixels
// within the last 20 m.
std::array<StopLinePlace, 3> stopLinePlaces(long double stopDistance, int tolerance,
                                            long double perspectiveDistance, int perspectiveHeight,
                                            int viewHeight);

// The remaining-distance scale: a strip 2 x viewHeight high whose lower end slides down
// into view from 200 m before the stop point, ten times faster within the last 20 m.
struct RemainBoardPlace {
  int frame = 0;
  int y = 0;

  bool operator==(const RemainBoardPlace&) const = default;
};

// Empty when the board is hidden (more than 200 m ahead or more than 20 m overrun); its
// frame and place are then left as they were.
std::optional<RemainBoardPlace> remainBoardPlace(long double stopDistance, int viewHeight);

}  // namespace kestro
