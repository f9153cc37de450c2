// The real-time driver follows the schedule of the virtual clock on its own thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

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
      const DriveLock lock = session.lock();
      if (session.state(lock).clockTicks > fastSteps)
        return;
    }
    std::this_thread::sleep_for(10ms);
  }
  ADD_FAILURE() << "the drive did not get beyond " << fastSteps << " fast steps";
}

TEST(RealTimeDriver, RunsTheStepsInScheduleOrderAndHoldsStillWhilePaused) {
  DriveSession session;
  session.initialiseDrive(session.lock());
  RealTimeDriver driver(session);
  // The observer sees every step run, in order, at its drive time, under the lock.
  std::vector<DriveClock::Due> observed;
  bool observedUnlocked = false;
  driver.addStepObserver(session.lock(),
                         [&](DriveClock::Step step, std::int64_t ms, const DriveLock& held) {
                           observedUnlocked = observedUnlocked || !held.holds(session);
                           observed.push_back({step, ms});
                         });
  driver.start();
  waitForFastStepsBeyond(session, 6);

  int pausedAt = 0;
  {
    const DriveLock lock = session.lock();
    session.start1Click(lock);
    pausedAt = session.state(lock).clockTicks;
    expectPrefixOfSchedule(session.state(lock));
  }
  EXPECT_GT(pausedAt, 0);
  std::this_thread::sleep_for(150ms);
  {
    const DriveLock lock = session.lock();
    EXPECT_EQ(session.state(lock).clockTicks, pausedAt);
    session.start1Click(lock);
  }
  waitForFastStepsBeyond(session, pausedAt + 3);
  driver.stop();

  const DriveLock lock = session.lock();
  const DriveState& state = session.state(lock);
  EXPECT_GT(state.clockTicks, pausedAt);
  expectPrefixOfSchedule(state);
  EXPECT_EQ(driver.stepsRun(), state.clockTicks + state.tickCount);

  EXPECT_FALSE(observedUnlocked);
  ASSERT_EQ(static_cast<std::int64_t>(observed.size()), driver.stepsRun());
  DriveClock schedule;
  for (const DriveClock::Due& due : observed) {
    EXPECT_EQ(due.step, schedule.next().step);
    EXPECT_EQ(due.atMs, schedule.next().atMs);
    schedule.pass();
  }
}

// The steady clock and a jump forward the test puts in, as when the machine stalls.
class JumpingClock {
 public:
  void jump(std::chrono::milliseconds by) { jumpedMs_ += by.count(); }
  RealTimeDriver::TimeSource source() {
    return [this] {
      return std::chrono::steady_clock::now() + std::chrono::milliseconds(jumpedMs_.load());
    };
  }

 private:
  std::atomic<std::int64_t> jumpedMs_{0};
};

int fastStepsRun(DriveSession& session) {
  const DriveLock lock = session.lock();
  return session.state(lock).clockTicks;
}

TEST(RealTimeDriver, StepsStartedLateAreCountedAndNoneIsSkipped) {
  DriveSession session;
  session.initialiseDrive(session.lock());
  JumpingClock clock;
  RealTimeDriver driver(session, clock.source());
  driver.start();
  waitForFastStepsBeyond(session, 3);
  std::int64_t missedBefore = 0;
  int fastStepsBefore = 0;
  {
    const DriveLock lock = session.lock();
    missedBefore = driver.missedDeadlines();
    fastStepsBefore = session.state(lock).clockTicks;
    // A second passes at once: the 30 fast steps and 10 ticks due in it are all late,
    // but the last few by less than the tolerance.
    clock.jump(1000ms);
  }
  waitForFastStepsBeyond(session, fastStepsBefore + 31);
  driver.stop();
  EXPECT_GE(driver.missedDeadlines() - missedBefore, 36);
  const DriveLock lock = session.lock();
  const DriveState& state = session.state(lock);
  expectPrefixOfSchedule(state);
  EXPECT_EQ(driver.stepsRun(), state.clockTicks + state.tickCount);
}

TEST(RealTimeDriver, StartAfterStopGoesOnOneStepAfterTheLastRun) {
  DriveSession session;
  session.initialiseDrive(session.lock());
  JumpingClock clock;
  RealTimeDriver driver(session, clock.source());
  driver.start();
  waitForFastStepsBeyond(session, 3);
  // A minute of drive time, run at once as late steps.
  clock.jump(60000ms);
  waitForFastStepsBeyond(session, 1800);
  driver.stop();
  const int stoppedAt = fastStepsRun(session);
  EXPECT_GE(stoppedAt, 1800);
  // The next step falls due a step after the start, not after the minute already run.
  driver.start();
  waitForFastStepsBeyond(session, stoppedAt + 2);
  driver.stop();
  const DriveLock lock = session.lock();
  expectPrefixOfSchedule(session.state(lock));
}

// Every member takes the token of its own drive, held: a step run with another drive's
// token, or one handed on and so no longer holding, is a fault of the caller, caught
// where assertions are built in.
TEST(DriveLockRule, AMemberRefusesATokenThatDoesNotHoldItsDrive) {
#ifdef NDEBUG
  GTEST_SKIP() << "the token is checked by assertion";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  DriveSession session;
  DriveSession other;
  session.initialiseDrive(session.lock());
  EXPECT_DEATH(session.MMTimer1Timer(other.lock()), "the lock of that drive");
  EXPECT_DEATH(
      {
        DriveLock held = session.lock();
        const DriveLock handedOn = std::move(held);
        session.Timer1Timer(held);
      },
      "the lock of that drive");
  const DriveLock lock = session.lock();
  EXPECT_TRUE(lock.holds(session));
  EXPECT_FALSE(lock.holds(other));
#endif
}

TEST(RealTimeDriver, StopsPromptlyEvenWhilePaused) {
  DriveSession session;
  session.initialiseDrive(session.lock());
  session.start1Click(session.lock());
  RealTimeDriver driver(session);
  driver.start();
  std::this_thread::sleep_for(50ms);
  driver.stop();
  EXPECT_EQ(driver.stepsRun(), 0);
}

}  // namespace
}  // namespace kestro
