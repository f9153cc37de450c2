/*
 * Sizes the per-row drive state to the line's tables when a drive starts; afterwards a read beyond
 * a table gives the start value and a write there grows the table.
 */
#include "core/line_run_state.h"

#include "route/line_data.h"

namespace kestro {

void startLineRunState(LineRunState& state, const LineData& line) {
  state.movieSwitchesDone.assign(line.movieSwitches.size(), false);
  state.timeChecksCalled.assign(line.timeChecks.size(), false);
  state.speedChecksPassed.assign(line.speedChecks1.size(), false);
  state.signalStates.assign(line.signals.size(), SignalRunState{});
  // Emptied first because the loop appends: entries of an earlier drive would otherwise stay in
  // front and shift each light's index.
  state.trafficLightStates.clear();
  state.trafficLightStates.reserve(line.trafficSignals.size());
  for (const TrafficSignalRow& light : line.trafficSignals)
    state.trafficLightStates.push_back(TrafficLightRunState{1, light.phaseTicks});
  state.approachShown = Sentinel::kNone;
}

bool rowFlag(const std::vector<bool>& flags, std::size_t row) {
  return row < flags.size() && flags[row];
}

void setRowFlag(std::vector<bool>& flags, std::size_t row, bool value) {
  if (row >= flags.size())
    flags.resize(row + 1, false);
  flags[row] = value;
}

const SignalRunState& signalStateAt(const LineRunState& state, int n) {
  // Static, since a reference to it is returned and must outlive the call.
  static const SignalRunState start{};
  if (n < 0 || static_cast<std::size_t>(n) >= state.signalStates.size())
    return start;
  return state.signalStates[static_cast<std::size_t>(n)];
}

SignalRunState& signalStateFor(LineRunState& state, std::size_t n) {
  // Growing can move the entries, so references obtained earlier from signalStateAt or
  // signalStateFor may no longer be valid.
  if (n >= state.signalStates.size())
    state.signalStates.resize(n + 1);
  return state.signalStates[n];
}

}  // namespace kestro
