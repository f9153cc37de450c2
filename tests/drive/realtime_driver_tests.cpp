// The real-time driver follows the schedule of the virtual clock on its own thread.
#include <gtest/gtest.h>

#include <thread>

#include "drive/drive_clock.h"
#include "drive/drive_session.h"
#include "drive/realtime_driver.h"

namespace kestro {
namespace {

using namespace std::chrono_literals;

// The steps run so far are a prefix of the schedule: walking the schedule for as many
// steps lands on the same counts of fast steps and ticks.
void expectPrefixOfSchedule(const DriveState& state) {
  DriveClock schedule;
  for (int i = 0; i < state.clockTicks + state.tickCount; ++i)
    schedule.pass();
  EXPECT_EQ(schedule.fastSteps(), state.clockTicks);
  EXPECT_EQ(schedule.ticks(), state.tickCount);
}

// Waits, for at most 10 s, until the drive has run more than the given fast steps, so that
// a loaded machine slows the test down rather than failing it.
void waitForFastStepsBeyond(DriveSession& session, int fastSteps) {
  for (int i = 0; i < 1000; ++i) {
    {
      std::lock_guard lock(session.mutex());
      if (session.state().clockTicks > fastSteps)
        return;
    }
    std::this_thread::sleep_for(10ms);
  }
  ADD_FAILURE() << "the drive did not get beyond " << fastSteps << " fast steps";
}

TEST(RealTimeDriver, RunsTheStepsInScheduleOrderAndHoldsStillWhilePaused) {
  DriveSession session;
  session.initialiseDrive();
  RealTimeDriver driver(session);
  driver.start();
  waitForFastStepsBeyond(session, 6);

  int pausedAt = 0;
  {
    std::lock_guard lock(session.mutex());
    session.start1Click();
    pausedAt = session.state().clockTicks;
    expectPrefixOfSchedule(session.state());
  }
  EXPECT_GT(pausedAt, 0);
  std::this_thread::sleep_for(150ms);
  {
    std::lock_guard lock(session.mutex());
    EXPECT_EQ(session.state().clockTicks, pausedAt);
    session.start1Click();
  }
  waitForFastStepsBeyond(session, pausedAt + 3);
  driver.stop();

  const DriveState& state = session.state();
  EXPECT_GT(state.clockTicks, pausedAt);
  expectPrefixOfSchedule(state);
  EXPECT_EQ(driver.stepsRun(), state.clockTicks + state.tickCount);
  EXPECT_GE(driver.missedDeadlines(), 0);
}

TEST(RealTimeDriver, StopsPromptlyEvenWhilePaused) {
  DriveSession session;
  session.initialiseDrive();
  session.start1Click();
  RealTimeDriver driver(session);
  driver.start();
  std::this_thread::sleep_for(50ms);
  driver.stop();
  EXPECT_EQ(driver.stepsRun(), 0);
}

}  // namespace
}  // namespace kestro
