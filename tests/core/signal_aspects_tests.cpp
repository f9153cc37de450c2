// Signal aspects from the preceding train, fixed aspects and image indexes.
#include <gtest/gtest.h>

#include <vector>

#include "core/signal_aspects.h"
#include "safety_rig.h"

namespace kestro {
namespace {

// Signals 0..n-1 of one type, signal i at frame 1000 (i + 1): its block reaches back to
// the signal before it.
void addBlockSignals(LineData& line, const std::vector<int>& types) {
  for (std::size_t i = 0; i < types.size(); ++i) {
    SignalRow row;
    row.signalType = types[i];
    row.toPos = 1000 * static_cast<int>(i + 1);
    line.signals.push_back(row);
  }
}

// The aspect of every signal of the line, as the drive state holds it.
std::vector<int> aspects(const DriveState& state, const LineData& line) {
  std::vector<int> result;
  for (std::size_t i = 0; i < line.signals.size(); ++i)
    result.push_back(signalStateAt(state, static_cast<int>(i)).aspect);
  return result;
}

struct AspectCase {
  const char* name;
  std::vector<int> types;
  int precedingTrainFrame;
  std::vector<int> expected;
};

TEST(SignalAspects, FromTheBlockThePrecedingTrainOccupies) {
  const std::vector<AspectCase> cases = {
      // The train between signals 5 and 6 (frames 6001..7000): signal 5 behind it shows
      // stop; the walk back ends once the step count reaches clear.
      {"type 3 jumps to the steps it has", {3, 3, 3, 3, 3, 3, 3}, 6500, {4, 4, 4, 3, 2, 0, 4}},
      {"type 6 counts up to clear", {6, 6, 6, 6, 6, 6, 6}, 6500, {4, 4, 3, 2, 1, 0, 4}},
      {"no preceding train: all clear", {6, 6, 6}, 0, {4, 4, 4}},
      {"before the first block: all clear", {6, 6, 6}, 500, {4, 4, 4}},
      {"beyond the last signal: all clear", {6, 6, 6}, 9000, {4, 4, 4}},
      // A repeater (type 0 or -1) protects no block; it shows the aspect of the signal
      // ahead and leaves the step count as it was.
      {"repeaters move the protection back", {6, 6, 6, 0, -1, 6}, 5500, {2, 1, 0, 4, 4, 4}},
      {"a repeater shows the aspect ahead", {6, 6, 0, 6, 6}, 4500, {2, 1, 0, 0, 4}},
      {"type 1 shows its fixed step", {1, 1, 1, 6}, 3500, {2, 2, 0, 4}},
      {"type 2 has two steps", {2, 2, 2, 2, 6}, 4500, {4, 4, 2, 0, 4}},
      {"type 4 jumps from step 3", {4, 4, 4, 4, 6}, 4500, {4, 2, 1, 0, 4}},
      {"type 5 jumps from step 4", {5, 5, 5, 5, 5, 6}, 5500, {4, 3, 2, 1, 0, 4}},
  };
  for (const AspectCase& c : cases) {
    test::SafetyRig rig;
    rig.line.signalSpeeds = {0, 25, 45, 65, 85};
    addBlockSignals(rig.line, c.types);
    rig.state.precedingTrainFrame = c.precedingTrainFrame;
    updateSignalAspects(rig.context);
    EXPECT_EQ(aspects(rig.state, rig.line), c.expected) << c.name;
  }
}

TEST(SignalAspects, FixedAspectsHoldByControl) {
  test::SafetyRig rig;
  rig.line.signalSpeeds = {0, 25, 45, 65, 85};
  addBlockSignals(rig.line, {6, 6, 6, 6});
  SignalRow& untilClock = rig.line.signals[0];
  untilClock.control = 1;
  untilClock.holdUntil = 1000;
  untilClock.fixedAspect = 1;
  SignalRow& always = rig.line.signals[1];
  always.control = 2;
  always.fixedAspect = 3;
  SignalRow& untilDeparture = rig.line.signals[2];
  untilDeparture.control = 3;
  untilDeparture.holdStation = 1;
  untilDeparture.fixedAspect = 0;
  SignalRow& unknownStation = rig.line.signals[3];
  unknownStation.control = 3;
  unknownStation.holdStation = 7;
  unknownStation.fixedAspect = 2;
  rig.state.stationFlags.resize(2);

  rig.state.clockTicks = 999;
  updateSignalAspects(rig.context);
  EXPECT_EQ(aspects(rig.state, rig.line), (std::vector<int>{1, 3, 0, 2}));

  // The clock has reached the hold time and station 1 has begun its departure; a station
  // the line does not have never departs.
  rig.state.clockTicks = 1000;
  rig.state.stationFlags[1].departureBegun = true;
  updateSignalAspects(rig.context);
  EXPECT_EQ(aspects(rig.state, rig.line), (std::vector<int>{4, 3, 4, 2}));

  // A timed switch movie shows every signal at its fixed aspect.
  rig.state.movieState = MovieState::kTimedSwitch;
  updateSignalAspects(rig.context);
  EXPECT_EQ(aspects(rig.state, rig.line), (std::vector<int>{1, 3, 0, 2}));
}

TEST(SignalAspects, ImageIndexByTypeAndAspect) {
  const int table[10][6] = {
      {1, 2, 2, 2, 3, 3},       {4, 4, 4, 5, 6, 6},       {7, 7, 8, 8, 9, 9},
      {10, 10, 11, 11, 12, 12}, {13, 13, 14, 15, 16, 16}, {17, 18, 19, 19, 20, 20},
      {21, 22, 23, 24, 25, 25}, {26, 26, 27, 27, 28, 28}, {30, 30, 31, 32, 33, 33},
      {35, 36, 37, 38, 39, 40},
  };
  for (int type = 0; type < 10; ++type) {
    for (int aspect = 0; aspect < 6; ++aspect)
      EXPECT_EQ(signalImageIndex(type, aspect, 130), table[type][aspect]) << type << aspect;
  }
  // A fast vehicle sees the high-speed clear image of types 7 and 8.
  EXPECT_EQ(signalImageIndex(7, 5, 131), 29);
  EXPECT_EQ(signalImageIndex(8, 5, 131), 34);
  EXPECT_EQ(signalImageIndex(7, 4, 131), 28);
  EXPECT_EQ(signalImageIndex(6, 5, 131), 25);
}

TEST(SignalAspects, OutsideTheTableShowsImageZero) {
  struct Case {
    const char* name;
    std::vector<int> speeds;
    int type;
    int control;
    int fixedAspect;
  };
  const std::vector<Case> cases = {
      {"type -1", {0, 25, 45, 65, 85}, -1, 0, 0},
      {"type 10", {0, 25, 45, 65, 85}, 10, 0, 0},
      {"fixed aspect -1", {0, 25, 45, 65, 85}, 6, 2, -1},
      {"fixed aspect 6", {0, 25, 45, 65, 85}, 6, 2, 6},
      {"no [Speed_Signal] entries", {}, 6, 0, 0},
      {"more entries than aspects", {0, 10, 20, 30, 40, 50, 60, 70}, 6, 0, 0},
  };
  for (const Case& c : cases) {
    test::SafetyRig rig;
    rig.line.signalSpeeds = c.speeds;
    addBlockSignals(rig.line, {c.type});
    rig.line.signals[0].control = c.control;
    rig.line.signals[0].fixedAspect = c.fixedAspect;
    updateSignalAspects(rig.context);
    EXPECT_EQ(signalStateAt(rig.state, 0).imageIndex, 0) << c.name;
  }
}

}  // namespace
}  // namespace kestro
