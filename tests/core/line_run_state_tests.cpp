// The drive's state of the line's rows: one entry per row as a drive starts, and rows
// without an entry reading as at the start.
#include <gtest/gtest.h>

#include "core/drive_state.h"
#include "core/line_run_state.h"
#include "route/line_data.h"

namespace kestro {
namespace {

TEST(LineRunState, EveryRowStartsAsADriveStartsIt) {
  LineData line;
  line.movieSwitches.resize(2);
  line.timeChecks.resize(3);
  line.speedChecks1.resize(1);
  line.signals.resize(4);
  TrafficSignalRow light;
  light.phaseTicks = {50, 30, 20, 10, 10, 40};
  // The second row has no phases set, so its counts must come out as six zeros.
  line.trafficSignals = {light, TrafficSignalRow{}};

  DriveState state;
  // Left over from an earlier drive: all of it goes.
  state.movieSwitchesDone = {true, true, true};
  // As long as the line's one speed check, so resizing alone would keep this true; the start has
  // to overwrite values too. The single signal entry below tests the same while the list grows to
  // four.
  state.speedChecksPassed = {true};
  state.signalStates = {{5, 9}};
  state.trafficLightStates = {{4, {}}};
  startLineRunState(state, line);

  EXPECT_EQ(state.movieSwitchesDone, (std::vector<bool>{false, false}));
  EXPECT_EQ(state.timeChecksCalled, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(state.speedChecksPassed, (std::vector<bool>{false}));
  ASSERT_EQ(state.signalStates.size(), 4u);
  for (const SignalRunState& signal : state.signalStates)
    EXPECT_EQ(std::make_pair(signal.aspect, signal.imageIndex), std::make_pair(0, 0));
  ASSERT_EQ(state.trafficLightStates.size(), 2u);
  // A light begins in phase 1 with its counts copied from the row's phaseTicks.
  EXPECT_EQ(state.trafficLightStates[0].phase, 1);
  EXPECT_EQ(state.trafficLightStates[0].phaseCount, light.phaseTicks);
  EXPECT_EQ(state.trafficLightStates[1].phaseCount, (std::array<int, 6>{}));
}

TEST(LineRunState, ARowWithoutAnEntryReadsAsAtTheStartAndWritingMakesIt) {
  LineRunState state;
  EXPECT_FALSE(rowFlag(state.speedChecksPassed, 3));
  setRowFlag(state.speedChecksPassed, 3, true);
  // Writing row 3 lengthens the list to four, and the skipped rows 0 to 2 are filled with false.
  EXPECT_EQ(state.speedChecksPassed, (std::vector<bool>{false, false, false, true}));
  EXPECT_TRUE(rowFlag(state.speedChecksPassed, 3));

  // Negative and far too large row numbers also read as the start state instead of reaching
  // outside the list.
  for (const int n : {-1, 0, 2, 1000})
    EXPECT_EQ(signalStateAt(state, n).aspect, 0) << n;
  signalStateFor(state, 2).aspect = 4;
  // Three entries, for rows 0 to 2: the write to row 2 made them, and the earlier read of row 1000
  // added none.
  EXPECT_EQ(state.signalStates.size(), 3u);
  EXPECT_EQ(signalStateAt(state, 2).aspect, 4);
  EXPECT_EQ(signalStateAt(state, 1).aspect, 0);
}

}  // namespace
}  // namespace kestro
