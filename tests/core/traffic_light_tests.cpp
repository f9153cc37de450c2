// The road traffic lights tick by tick: the phases running round, the second light and
// the notice of a light ahead that is about to change.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "core/traffic_lights.h"
#include "route/line_data.h"

namespace kestro {
namespace {

class TrafficLightTest : public ::testing::Test {
 protected:
  // Phase of the first light after each of ticks ticks.
  std::vector<int> phasesOver(int ticks) {
    std::vector<int> phases;
    for (int n = 0; n < ticks; ++n) {
      updateTrafficLights(context_);
      phases.push_back(state_.trafficLightStates.at(0).phase);
    }
    return phases;
  }

  DriveState state_;
  LineData line_;
  DriveContext context_{state_, nullptr, &line_};
};

TEST_F(TrafficLightTest, PhasesRunRoundPassingThoseOfNoLengthInTheSameTick) {
  constexpr int kLeast = std::numeric_limits<int>::min();
  struct Case {
    const char* what;
    std::array<int, 6> phaseTicks;
    std::vector<int> phases;  // after each tick
  };
  const Case cases[] = {
      // 3 ticks of phase 1, 2 of phase 2; 3 has none, so 2 hands over to 4; 5 and 6
      // have none, so 4 hands over to 1 in one tick, and the chain stops there.
      {"lengths 3 2 0 1 0 0", {3, 2, 0, 1, 0, 0}, {1, 1, 2, 2, 4, 1, 1, 1, 2}},
      {"no phase has a length", {0, 0, 0, 0, 0, 0}, {1, 1, 1}},
      {"one tick each", {1, 1, 1, 1, 1, 1}, {2, 3, 4, 5, 6, 1, 2}},
      // A negative length is no length; the count does not wrap below the least int.
      {"the least int", {kLeast, 2, kLeast, kLeast, kLeast, kLeast}, {2, 2, 1, 2, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrafficSignalRow light;
    light.phaseTicks = c.phaseTicks;
    line_.trafficSignals = {light};
    // A light without an entry starts in its first phase at its full length.
    state_.trafficLightStates.clear();
    EXPECT_EQ(phasesOver(static_cast<int>(c.phases.size())), c.phases);
  }
}

// The approach runs from the approach point (80 000 cm) to the light (100 000 cm): the
// second light shows from half way on, up to the approach's end at frame 500; the
// light's stretch ends at frame 600.
TEST_F(TrafficLightTest, TheSecondLightAndItsNotice) {
  TrafficSignalRow light;
  light.toPos = 600;
  light.phaseTicks = {100, 100, 100, 100, 100, 100};
  light.approachPos = 300;
  light.approachEndPos = 500;
  light.approachPattern = 7;
  light.approachPattern2 = 8;
  light.approachDistance = 80000;
  light.lightDistance = 100000;
  constexpr int kNone = Sentinel::kNone;
  constexpr auto kUnchanged = ApproachNotice::kUnchanged;
  struct Case {
    const char* what;
    long double position;
    int videoFrame;
    int phaseFlag;
    int shownBefore;
    int approachPos;
    int shown;
    ApproachNotice notice;
  };
  const Case cases[] = {
      {"before half way", 90000, 400, 0, kNone, 300, kNone, kUnchanged},
      {"past half way", 90001, 400, 0, kNone, 300, 7, ApproachNotice::kRaised},
      {"already shown: no new notice", 90001, 400, 0, 7, 300, 7, kUnchanged},
      {"a phase with flag 1: the other pattern, no notice", 90001, 400, 1, kNone, 300, 8,
       kUnchanged},
      {"past the approach's end", 90001, 515, 0, kNone, 300, kNone, kUnchanged},
      {"at the approach's end the notice goes", 90001, 500, 0, kNone, 300, 7,
       ApproachNotice::kCleared},
      {"just past it, too", 90001, 514, 0, 7, 300, 7, ApproachNotice::kCleared},
      {"without an approach point it stays", 90001, 505, 0, 7, 0, 7, kUnchanged},
      {"near the stretch's end the light goes dark", 99000, 586, 0, 7, 300, kNone, kUnchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrafficSignalRow row = light;
    row.phaseFlag[0] = c.phaseFlag;
    row.approachPos = c.approachPos;
    line_.trafficSignals = {row};
    state_.trafficLightStates.clear();
    state_.position = c.position;
    state_.videoFrame = c.videoFrame;
    state_.approachShown = c.shownBefore;
    EXPECT_EQ(updateTrafficLights(context_), c.notice);
    EXPECT_EQ(state_.approachShown, c.shown);
  }
}

// Of two lights the later in the table has the last word on the notice.
TEST_F(TrafficLightTest, TheLaterLightsNoticeCounts) {
  TrafficSignalRow raising;
  raising.approachEndPos = 1000;
  raising.approachPattern = 3;
  raising.approachDistance = 1000;
  raising.lightDistance = 3000;
  raising.toPos = 5000;
  raising.phaseTicks.fill(100);
  TrafficSignalRow clearing;
  clearing.approachPos = 50;
  clearing.approachEndPos = 100;
  clearing.toPos = 5000;
  clearing.phaseTicks.fill(100);
  state_.position = 2500;
  state_.videoFrame = 100;
  line_.trafficSignals = {raising, clearing};
  EXPECT_EQ(updateTrafficLights(context_), ApproachNotice::kCleared);
  state_.approachShown = Sentinel::kNone;
  line_.trafficSignals = {clearing, raising};
  EXPECT_EQ(updateTrafficLights(context_), ApproachNotice::kRaised);
  EXPECT_EQ(state_.approachShown, 3);
}

}  // namespace
}  // namespace kestro
