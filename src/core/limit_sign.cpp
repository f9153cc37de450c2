#include "core/limit_sign.h"

#include "route/line_data.h"

namespace kestro {
namespace {

// Frames after a limit's beginning during which its advance sign stands.
constexpr int kAdvanceSignFrames = 200;

// Blinking with a period of 10 ticks: on at multiples of 10, off at the odd multiples of 5,
// else as it was.
void blink(DriveState& state) {
  if (state.tickCount % 10 == 0)
    state.limitSignVisible = true;
  else if (state.tickCount % 5 == 0)
    state.limitSignVisible = false;
}

const SpeedLimitRow* limitInView(const LineData& line, int frame) {
  for (const SpeedLimitRow& row : line.speedLimits) {
    if (row.fromPos <= frame && frame < row.toPos)
      return &row;
  }
  return nullptr;
}

const SpeedLimitRow* advanceSignInView(const LineData& line, int frame) {
  for (const SpeedLimitRow& row : line.speedLimits) {
    if (row.releasePattern != 0 && row.fromPos <= frame &&
        static_cast<long long>(frame) < static_cast<long long>(row.fromPos) + kAdvanceSignFrames)
      return &row;
  }
  return nullptr;
}

}  // namespace

void updateLimitSign(DriveContext& context) {
  DriveState& state = context.state;
  const LineData& line = *context.line;
  const LookAhead& next = state.limitsAhead[0];
  const bool noticePending = next.active && next.distance < next.neededDistance;

  if (noticePending) {
    state.limitSignShown = line.speedLimits[static_cast<std::size_t>(next.index)].limitPattern;
    state.limitSignBlink = true;
    state.limitSignSpeed = -1;
    blink(state);
    return;
  }
  state.limitSignBlink = false;
  if (const SpeedLimitRow* row = limitInView(line, state.videoFrame)) {
    // The picture follows the limit speed: a new limit of the same speed keeps it.
    if (row->limitSpeed != state.limitSignSpeed) {
      state.limitSignShown = row->limitPattern;
      state.limitSignSpeed = row->limitSpeed;
    }
    state.limitSignVisible = true;
    return;
  }
  state.limitSignSpeed = -1;
  if (const SpeedLimitRow* row = advanceSignInView(line, state.videoFrame)) {
    state.limitSignShown = row->releasePattern;
    state.limitSignVisible = true;
    return;
  }
  state.limitSignShown = 0;
  state.limitSignVisible = false;
}

}  // namespace kestro
