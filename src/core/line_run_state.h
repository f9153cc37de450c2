#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "data/sentinels.h"

namespace kestro {

struct LineData;

// What a drive writes of the line's rows, one entry per row of the table (the entry's
// index is the row's), so that the line stays read-only and the drive state holds all
// of a drive. Sized and given its start values at the start of a drive
// (startLineRunState); a row without an entry reads as at the start, and writing it
// makes its entry.

struct SignalRunState {
  int aspect = 0;      // 0 stop to 5
  int imageIndex = 0;  // the picture the aspect shows
};

struct TrafficLightRunState {
  int phase = 1;                    // 1 to 6
  std::array<int, 6> phaseCount{};  // ticks left in each phase
};

struct LineRunState {
  std::vector<bool> movieSwitchesDone;       // "[MovieSwitch]": the switch has been played
  std::vector<bool> timeChecksCalled;        // "[Time]": the time call-out has been made
  std::vector<bool> speedChecksPassed;       // "[SpeedCheck1]": the point has been passed
  std::vector<SignalRunState> signalStates;  // "[Signal]"
  std::vector<TrafficLightRunState> trafficLightStates;  // road traffic lights
  // The second light of the road traffic lights, one for all of them: the pattern last
  // chosen, 999 none.
  int approachShown = Sentinel::kNone;
};

// Every row as a drive starts: switches not done, time checks not called, speed checks
// not passed, signals at aspect 0, traffic lights in their first phase with its full
// length and no second light.
void startLineRunState(LineRunState& state, const LineData& line);

// Flag of row `row`; false for a row without an entry.
bool rowFlag(const std::vector<bool>& flags, std::size_t row);
// Sets the flag of row `row`, making the entries up to it.
void setRowFlag(std::vector<bool>& flags, std::size_t row, bool value);

// Aspect and picture of signal n (a row index); of a row without an entry, or of a
// number outside the table, stop and picture 0 as at the start.
const SignalRunState& signalStateAt(const LineRunState& state, int n);
// Signal n's entry for writing, made (with start values) when it has none; n is a row
// index of the line's table.
SignalRunState& signalStateFor(LineRunState& state, std::size_t n);

}  // namespace kestro
