// Positions are video frames, distances cm, phase lengths ticks of 100 ms.
#include "core/traffic_lights.h"

#include <cstdint>
#include <cstdlib>

#include "core/finite_arithmetic.h"
#include "route/line_data.h"

namespace kestro {
namespace {

constexpr int kPhaseCount = 6;
constexpr int kNearFrames = 15;  // frames either side of a point that count as on it

// Index 0 to 5 of a phase 1 to 6; -1 for any other value (a state from elsewhere).
int phaseIndex(int phase) {
  return phase >= 1 && phase <= kPhaseCount ? phase - 1 : -1;
}

bool near(int point, int videoFrame) {
  return std::llabs(std::int64_t{point} - videoFrame) < kNearFrames;
}

// The entry of light `row`, made with the start values (first phase, every phase at its
// full length) for the rows before it that have none.
TrafficLightRunState& lightStateFor(DriveState& state, const LineData& line, std::size_t row) {
  auto& states = state.trafficLightStates;
  while (states.size() <= row)
    states.push_back(TrafficLightRunState{1, line.trafficSignals[states.size()].phaseTicks});
  return states[row];
}

void countDownPhases(TrafficLightRunState& light, const TrafficSignalRow& row) {
  if (const int k = phaseIndex(light.phase); k >= 0) {
    // A line file may give a phase any length, down to the least int.
    int& count = light.phaseCount[static_cast<std::size_t>(k)];
    count = clampToInt(std::int64_t{count} - 1);
  }
  for (int k = 0; k < kPhaseCount; ++k) {
    const auto index = static_cast<std::size_t>(k);
    if (light.phase != k + 1 || light.phaseCount[index] >= 1)
      continue;
    const auto next = static_cast<std::size_t>((k + 1) % kPhaseCount);
    light.phaseCount[index] = row.phaseTicks[index];
    light.phaseCount[next] = row.phaseTicks[next];
    light.phase = static_cast<int>(next) + 1;
  }
}

}  // namespace

int currentPhaseFlag(const DriveState& state, const TrafficSignalRow& light, std::size_t row) {
  const int phase = row < state.trafficLightStates.size() ? state.trafficLightStates[row].phase : 1;
  const int k = phaseIndex(phase);
  return k >= 0 ? light.phaseFlag[static_cast<std::size_t>(k)] : 0;
}

ApproachNotice updateTrafficLights(DriveContext& context) {
  ApproachNotice notice = ApproachNotice::kUnchanged;
  if (!context.line)
    return notice;
  DriveState& s = context.state;
  const LineData& line = *context.line;
  for (std::size_t r = 0; r < line.trafficSignals.size(); ++r) {
    const TrafficSignalRow& row = line.trafficSignals[r];
    countDownPhases(lightStateFor(s, line, r), row);
    const long double halfway = (static_cast<long double>(row.lightDistance) +
                                 static_cast<long double>(row.approachDistance)) /
                                2;
    if (halfway < s.position && s.videoFrame <= row.approachEndPos) {
      if (currentPhaseFlag(s, row, r) != 1) {
        const int before = s.approachShown;
        s.approachShown = row.approachPattern;
        if (s.approachShown != before)
          notice = ApproachNotice::kRaised;
      } else {
        s.approachShown = row.approachPattern2;
      }
    }
    if (near(row.toPos, s.videoFrame))
      s.approachShown = Sentinel::kNone;
    if (near(row.approachEndPos, s.videoFrame) && row.approachPos != 0)
      notice = ApproachNotice::kCleared;
  }
  return notice;
}

}  // namespace kestro
