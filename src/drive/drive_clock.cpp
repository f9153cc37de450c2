/*
 * Works out the next step from two counters alone; next() only looks, so the count moves on only
 * with pass().
 */
#include "drive/drive_clock.h"

#include "drive/drive_session.h"

namespace kestro {

DriveClock::Due DriveClock::next() const {
  const std::int64_t fastAt = (fastSteps_ + 1) * kFastStepMs;
  const std::int64_t tickAt = (ticks_ + 1) * kTickMs;
  // Both first fall due together at 3300 ms, fast step 100 and tick 33.
  if (fastAt <= tickAt)
    return {Step::Fast, fastAt};
  return {Step::Tick, tickAt};
}

void DriveClock::pass() {
  if (next().step == Step::Fast) {
    ++fastSteps_;
  } else {
    ++ticks_;
  }
}

void runStep(DriveSession& session, const DriveLock& lock, DriveClock::Step step) {
  if (step == DriveClock::Step::Fast) {
    session.MMTimer1Timer(lock);
  } else {
    session.Timer1Timer(lock);
  }
}

}  // namespace kestro
