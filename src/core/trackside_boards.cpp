// Positions are video frames.
#include "core/trackside_boards.h"

#include <algorithm>
#include <cstddef>

#include "route/line_data.h"

namespace kestro {
namespace {

constexpr int kSignChangeClock = 1000;  // signChange from here on is a clockTicks time
constexpr int kPointWidth = 20;         // frames after a crossing's point that still hit it

// Clearing lastCalled with each new sign keeps a call made for the previous sign from counting for
// this one.
void takeSign(DriveState& s, int pattern) {
  s.calloutObject = pattern;
  s.lastCalled = -1;
}

// A signChange of 0 or below never runs out. With 3 the first test holds once signTimer reaches
// 31, since 30 is not yet above 3 * 10; the long long factor keeps a large value from overflowing.
bool signTimeIsUp(const DriveState& s, const SignRow& row) {
  return (row.signChange >= 1 && row.signChange * 10LL < s.signTimer) ||
         (row.signChange >= kSignChangeClock && s.clockTicks > row.signChange);
}

// For point 100 this accepts frames 100 to 119, so a crossing is still caught when a tick skips
// the exact frame. The sum is widened because a point near the int limit would overflow.
bool atPoint(int videoFrame, int point) {
  return point <= videoFrame && videoFrame < static_cast<long long>(point) + kPointWidth;
}

}  // namespace

void updateSignBoard(DriveContext& context) {
  if (!context.line)
    return;
  DriveState& s = context.state;
  const LineData& line = *context.line;
  bool inUse = false;
  for (const SignRow& row : line.signs) {
    if (!(row.fromPos <= s.videoFrame && s.videoFrame < row.toPos))
      continue;
    inUse = true;
    if (s.calloutObject == CalloutState::kNothingToCall) {
      takeSign(s, row.signPattern);
      s.signTimer = 0;
    }
    if (signTimeIsUp(s, row)) {
      // Taking the second sign again on every tick would keep resetting lastCalled.
      if (s.calloutObject != row.signPattern + 1)
        takeSign(s, row.signPattern + 1);
    } else {
      // The timer runs only until the time is up, and restarts when an empty board takes a sign.
      s.signTimer += 1;
    }
  }
  for (const TimeCheckRow& row : line.timeChecks) {
    if (row.fromPos < s.videoFrame && s.videoFrame < row.toPos && s.speed > 1 &&
        s.stopDistance > 10000) {
      inUse = true;
      if (s.calloutObject == CalloutState::kNothingToCall)
        takeSign(s, CalloutState::kTimeCheckObject);
    }
  }
  // Slowing down inside a time-check stretch also empties the board, unless a sign stretch holds
  // it.
  if (!inUse)
    s.calloutObject = CalloutState::kNothingToCall;
}

void updateCrossingQueue(DriveContext& context) {
  if (!context.line)
    return;
  DriveState& s = context.state;
  const auto& crossings = context.line->crossings;
  for (std::size_t i = 0; i < crossings.size(); ++i) {
    const int row = static_cast<int>(i);
    if (atPoint(s.videoFrame, crossings[i].enterPos)) {
      // The window spans several ticks, so a row already queued is left alone. Otherwise it takes
      // the first free slot, marked -1; a full queue drops it.
      for (int& entry : s.crossingQueue) {
        if (entry == row)
          break;
        if (entry == -1) {
          entry = row;
          break;
        }
      }
    }
    if (atPoint(s.videoFrame, crossings[i].leavePos)) {
      // A crossing left before the one pending is not the pending one's to remove.
      if (row < s.crossingPending())
        break;
      // Shifting leaves the old value in the last slot, so that slot must be freed by hand.
      std::shift_left(s.crossingQueue.begin(), s.crossingQueue.end(), 1);
      s.crossingQueue.back() = -1;
    }
  }
}

}  // namespace kestro
