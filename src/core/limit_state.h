#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/sentinels.h"

namespace kestro {

// One speed limit or speed-check point ahead, as the look-ahead of a tick found it.
// Distances cm, speed km/h.
struct LookAhead {
  int index = -1;  // row of its table; -1 none
  bool active = false;
  int speed = 0;
  std::int64_t distance = 0;        // from the head of the train, whole cm
  std::int64_t neededDistance = 0;  // to brake to speed from the present speed
};

// An advance notice: speed km/h and distance in whole m; 999 in either marks none.
struct Notice {
  static constexpr int kNone = Sentinel::kNone;
  int speed = kNone;
  int distance = kNone;

  bool present() const { return speed != kNone && distance != kNone; }
  friend bool operator==(const Notice&, const Notice&) = default;
};

// Speed limits and speed-check points ahead, their notices, the limit sign beside the
// video and the speed the cab display shows.
struct LimitState {
  static constexpr int kLookAheadCount = 3;

  std::array<LookAhead, kLookAheadCount> limitsAhead{};
  std::array<LookAhead, kLookAheadCount> checksAhead{};
  Notice limitNotice;
  Notice checkNotice;
  int furtherNotice = Notice::kNone;  // speed only

  // The limit sign: its picture (0 none), whether it is shown, and whether it blinks
  // with a pending notice (then limitSignVisible follows the blink).
  int limitSignShown = 0;
  bool limitSignVisible = false;
  bool limitSignBlink = false;
  int limitSignSpeed = -1;  // km/h of the limit the steady sign stands for; -1 none

  // Speed on the cab display, -1 none (redrawn at the next check); the frame of the cab
  // signal picture for it and whether the display is shown.
  int cabSpeedShown = -1;
  int cabSpeedFrame = 0;
  bool cabSpeedVisible = false;
};

}  // namespace kestro
