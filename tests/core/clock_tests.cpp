/*
 * Checks how clock ticks become text and how single steps change the clock, the position and the
 * speed. The context refers to the test's own DriveState, so a test sets fields there, calls a
 * step and reads the result from the same object.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/clock.h"
#include "core/position_advance.h"

namespace kestro {
namespace {

TEST(Timecalc, TwoDigitsEachAndNoWrapAt24) {
  struct Case {
    int ticks;
    const char* text;
  };
  // Part seconds are cut, not rounded: 29 spare ticks still read as second 40.
  const Case cases[] = {
      {0, "00:00:00"},
      {29, "00:00:00"},
      {30, "00:00:01"},
      {(9 * 3600 + 5 * 60 + 3) * 30, "09:05:03"},
      {(6 * 3600 + 59 * 60 + 40) * 30 + 29, "06:59:40"},
      {(25 * 3600 + 1) * 30, "25:00:01"},
      {(123 * 3600) * 30, "123:00:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(timecalc(c.ticks), c.text) << c.ticks;
}

TEST(PositionAdvance, ThirtyFastStepsAt36KmhRunTenMetres) {
  DriveState state;
  DriveContext context{state};
  state.speed = 36;
  state.stopTargetPos = 5000;
  advancePosition(context);
  // 36 km/h is 1000 cm a second, and a thirtieth is taken as 33.333, so thirty steps give 999.99
  // rather than 1000.
  EXPECT_NEAR(static_cast<double>(state.stepDistance), 33.333, 1e-9);
  for (int i = 1; i < 30; ++i)
    advancePosition(context);
  EXPECT_NEAR(static_cast<double>(state.position), 999.99, 1e-9);
  EXPECT_NEAR(static_cast<double>(state.stopDistance), 5000 - 999.99, 1e-9);

  state.speed = 0;
  advancePosition(context);
  EXPECT_EQ(state.stepDistance, 0);
}

TEST(ClockStep, StopsAtTheEndOfInt) {
  DriveState state;
  DriveContext context{state};
  // The first step reaches the largest int; a second increment would overflow, so the clock must
  // hold there.
  state.clockTicks = std::numeric_limits<int>::max() - 1;
  advanceClock(context);
  advanceClock(context);
  EXPECT_EQ(state.clockTicks, std::numeric_limits<int>::max());
}

TEST(RecordedSpeedMode, TheClockStepSetsTheFilmedSpeed) {
  DriveState state;
  DriveContext context{state};
  state.recordedSpeedMode = true;
  state.frameThreshold = 45;
  advanceClock(context);
  EXPECT_EQ(state.clockTicks, 1);
  EXPECT_EQ(state.speed, 45);
}

}  // namespace
}  // namespace kestro
