#include "core/limit_lookahead.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/callouts.h"
#include "data/rounding.h"
#include "route/line_data.h"

namespace kestro {
namespace {

// 2 x 3.6 x 3: km/h squared per (km/h/s of deceleration x m).
constexpr long double kBrakingDivisor = 21.6L;

std::int64_t wholeCm(long double distance) {
  return roundEven(distance);
}

LookAhead lookAt(int index, int speed, long double distance, long double v) {
  return LookAhead{index, true, speed, wholeCm(distance), neededBrakingDistance(speed, v)};
}

// whole x cmPer in cm; a speed that absurd data made huge gives the end of the range
// instead of an overflow.
std::int64_t cmSaturated(std::int64_t whole, std::int64_t cmPer) {
  std::int64_t cm = 0;
  if (__builtin_mul_overflow(whole, cmPer, &cm))
    return whole < 0 ? std::numeric_limits<std::int64_t>::min()
                     : std::numeric_limits<std::int64_t>::max();
  return cm;
}

bool withinNeeded(const LookAhead& ahead) {
  return ahead.active && ahead.distance < ahead.neededDistance;
}

Notice noticeFor(const LookAhead& ahead) {
  if (!withinNeeded(ahead))
    return Notice{};
  return Notice{ahead.speed,
                static_cast<int>(roundEven(static_cast<long double>(ahead.distance) / 100))};
}

}  // namespace

std::int64_t neededBrakingDistance(int s, long double v) {
  const auto target = static_cast<long double>(s);
  if (target < v)
    return cmSaturated(roundEven((target + v) * (v - target) / kBrakingDivisor + v), 100);
  return cmSaturated(roundHalfAway(v), 200);
}

void lookAheadLimitsAndChecks(DriveContext& context) {
  DriveState& state = context.state;
  const LineData& line = *context.line;
  const long double v = state.speed;
  const long double here = state.position;

  state.limitsAhead.fill(LookAhead{});
  const auto& limits = line.speedLimits;
  const auto nextLimit = std::find_if(limits.begin(), limits.end(), [&](const SpeedLimitRow& row) {
    return static_cast<long double>(row.limitDistance) > here;
  });
  for (int k = 0; k < LimitState::kLookAheadCount && nextLimit + k < limits.end(); ++k) {
    const SpeedLimitRow& row = *(nextLimit + k);
    state.limitsAhead[static_cast<std::size_t>(k)] =
        lookAt(static_cast<int>(nextLimit + k - limits.begin()), row.limitSpeed,
               static_cast<long double>(row.limitDistance) - here, v);
  }

  // A check takes part only while the signal it names shows stop.
  state.checksAhead.fill(LookAhead{});
  const auto& checks = line.speedChecks1;
  const auto nextCheck = std::find_if(checks.begin(), checks.end(), [&](const SpeedCheck1Row& row) {
    return static_cast<long double>(row.checkDistance) > here;
  });
  for (int k = 0; k < LimitState::kLookAheadCount && nextCheck + k < checks.end(); ++k) {
    const SpeedCheck1Row& row = *(nextCheck + k);
    if (row.checkSignal == 0 || signalStateAt(state, row.checkSignal).aspect != 0)
      continue;
    state.checksAhead[static_cast<std::size_t>(k)] =
        lookAt(static_cast<int>(nextCheck + k - checks.begin()), row.noticeSpeed,
               static_cast<long double>(row.checkDistance) - here, v);
  }

  state.limitNotice = noticeFor(state.limitsAhead[0]);
  state.checkNotice = noticeFor(state.checksAhead[0]);
  state.furtherNotice = Notice::kNone;
  if (withinNeeded(state.limitsAhead[1]))
    state.furtherNotice = state.limitsAhead[1].speed;
  if (withinNeeded(state.checksAhead[1]))
    state.furtherNotice = state.checksAhead[1].speed;

  // The call-out key may call the limit whose notice is pending, by the pattern its board
  // shows, when the line has a voice for that pattern; without one the key calls the
  // signal instead. A check point has no board and so no voice of its own.
  state.limitCalloutReady = false;
  if (withinNeeded(state.limitsAhead[0])) {
    const int pattern = limits[static_cast<std::size_t>(state.limitsAhead[0].index)].limitPattern;
    state.limitCalloutReady = voiceNamed(line, VoiceRef{VoiceList::Limit, pattern});
    state.limitCalloutIndex = pattern;
  }
  state.checkCalloutReady = false;
}

}  // namespace kestro
