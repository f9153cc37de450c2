// The other-sign board and the level-crossing queue, tick by tick along the line.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/trackside_boards.h"
#include "route/line_data.h"

namespace kestro {
namespace {

constexpr int kNone = CalloutState::kNothingToCall;

class SignBoardTest : public ::testing::Test {
 protected:
  // Speed 40 and distance 50000 let the timing sign show by default, so a test that wants it
  // withheld changes just one of them.
  SignBoardTest() {
    state_.speed = 40;
    state_.stopDistance = 50000;
  }

  // calloutObject after one tick at videoFrame.
  int tickAt(int videoFrame) {
    state_.videoFrame = videoFrame;
    updateSignBoard(context_);
    return state_.calloutObject;
  }

  DriveState state_;
  LineData line_;
  // Declared after state_ and line_ because members are initialised in declaration order and the
  // context refers to both.
  DriveContext context_{state_, nullptr, &line_};
};

TEST_F(SignBoardTest, ASignShowsFromEntryAndItsSecondPatternFromThe52ndTickAfterFiveSeconds) {
  line_.signs = {SignRow{4, 100, 1000, 5}};
  EXPECT_EQ(tickAt(99), kNone);
  EXPECT_EQ(tickAt(100), 4);
  EXPECT_EQ(state_.lastCalled, -1);
  state_.lastCalled = 7;  // called
  // The entry at frame 100 was tick 1, so this loop covers ticks 2 to 51 and the next call is the
  // 52nd, where 4 turns into 5. The frame stands still throughout: the change comes from counted
  // ticks, not from distance.
  for (int tick = 2; tick <= 51; ++tick)
    ASSERT_EQ(tickAt(100), 4) << "tick " << tick;
  EXPECT_EQ(state_.lastCalled, 7);
  EXPECT_EQ(tickAt(100), 5);
  EXPECT_EQ(state_.lastCalled, -1);
  // A value other than -1, so that a second reset on the following tick would show.
  state_.lastCalled = 8;
  EXPECT_EQ(tickAt(100), 5);
  EXPECT_EQ(state_.lastCalled, 8);  // the second pattern is taken once
  EXPECT_EQ(tickAt(1000), kNone);   // the stretch's end is outside
}

TEST_F(SignBoardTest, WhatKeepsOrChangesTheBoard) {
  struct Case {
    const char* what;
    std::vector<SignRow> signs;
    std::vector<TimeCheckRow> times;
    int clockTicks;
    std::vector<int> frames;  // one tick at each
    int shown;
  };
  // The last field of a sign row works in three ways here: 0 never changes the sign, a small value
  // such as 5 in the test above is a wait in seconds, and a large one such as 2000 is compared
  // with clockTicks. The comparison is strict: 2000 keeps sign 4, 2001 gives 5 on the very first
  // tick.
  const Case cases[] = {
      {"signChange 0 never changes", {{4, 0, 1000, 0}}, {}, 0, std::vector<int>(200, 10), 4},
      {"touching stretches keep the first sign",
       {{4, 0, 100, 0}, {8, 100, 200, 0}},
       {},
       0,
       {50, 99, 100, 150},
       4},
      {"a clock time past signChange changes it", {{4, 0, 100, 2000}}, {}, 2001, {50}, 5},
      {"a clock time not yet reached keeps it", {{4, 0, 100, 2000}}, {}, 2000, {50}, 4},
      {"a timing stretch shows the timing sign", {}, {{0, 100, 0}}, 0, {50}, 900},
      {"a sign stays while a timing stretch goes on after it",
       {{4, 0, 60, 0}},
       {{0, 100, 0}},
       0,
       {50, 70},
       4},
      {"a sign is kept on entering a timing stretch",
       {{4, 0, 100, 0}},
       {{40, 200, 0}},
       0,
       {30, 50},
       4},
      {"the timing stretch's ends are outside", {}, {{50, 100, 0}}, 0, {50}, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The board carries over from tick to tick, so each case starts from a fresh state. Assigning
    // in place keeps context_ valid but wipes the fixture's speed and distance, which are
    // therefore set again.
    state_ = DriveState{};
    state_.speed = 40;
    state_.stopDistance = 50000;
    state_.clockTicks = c.clockTicks;
    line_.signs = c.signs;
    line_.timeChecks = c.times;
    for (int frame : c.frames)
      tickAt(frame);
    // Only the board after the last frame counts; the earlier frames build up what is to be kept,
    // as 30 does before 50.
    EXPECT_EQ(state_.calloutObject, c.shown);
  }
}

TEST_F(SignBoardTest, TheTimingSignNeedsSpeedAndDistanceToTheStopPoint) {
  line_.timeChecks = {{0, 100, 0}};
  state_.speed = 1;
  EXPECT_EQ(tickAt(50), kNone);
  state_.speed = 40;
  state_.stopDistance = 10000;
  EXPECT_EQ(tickAt(50), kNone);
  state_.stopDistance = 10001;
  EXPECT_EQ(tickAt(50), CalloutState::kTimeCheckObject);
}

TEST(CrossingQueue, RowsQueueOnEntryOnceAndLeaveFromTheFront) {
  DriveState state;
  LineData line;
  // The two stretches overlap from 200 to 300, so both rows wait in the queue at once. The queue
  // holds row indices, with -1 for a free place.
  line.crossings = {CrossRow{0, 0, 100, 300, 0}, CrossRow{0, 0, 200, 400, 0}};
  DriveContext context{state, nullptr, &line};
  auto at = [&](int frame) {
    state.videoFrame = frame;
    updateCrossingQueue(context);
    return std::vector<int>(state.crossingQueue.begin(), state.crossingQueue.begin() + 3);
  };
  EXPECT_EQ(at(99), (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(at(100), (std::vector<int>{0, -1, -1}));
  EXPECT_EQ(at(110), (std::vector<int>{0, -1, -1}));  // not twice
  EXPECT_EQ(at(119), (std::vector<int>{0, -1, -1}));
  // The jump from 119 to 205 skips frame 200, yet row 1 is queued: the entry frame need not be hit
  // exactly.
  EXPECT_EQ(at(205), (std::vector<int>{0, 1, -1}));
  EXPECT_EQ(at(300), (std::vector<int>{1, -1, -1}));
  EXPECT_EQ(state.crossingQueue.back(), -1);
  EXPECT_EQ(at(320), (std::vector<int>{1, -1, -1}));  // 20 frames after: passed
  // Crossing 0's leaving point once more (the train backed up): it is before the one
  // pending, so it removes nothing.
  EXPECT_EQ(at(310), (std::vector<int>{1, -1, -1}));
  EXPECT_EQ(at(400), (std::vector<int>{-1, -1, -1}));
}

TEST(CrossingQueue, AFullQueueTakesNoMore) {
  DriveState state;
  LineData line;
  // Identical rows all enter at frame 100 and are told apart by index alone. The queue overflows
  // only while its capacity is below 12.
  for (int i = 0; i < 12; ++i)
    line.crossings.push_back(CrossRow{0, 0, 100, 5000, 0});
  DriveContext context{state, nullptr, &line};
  state.videoFrame = 100;
  updateCrossingQueue(context);
  for (int i = 0; i < CalloutState::kCrossingQueueCapacity; ++i)
    EXPECT_EQ(state.crossingQueue[static_cast<std::size_t>(i)], i);
}

}  // namespace
}  // namespace kestro
