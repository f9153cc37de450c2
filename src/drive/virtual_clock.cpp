#include "drive/virtual_clock.h"

#include <algorithm>

#include "drive/drive_session.h"

namespace kestro {

void VirtualClock::runUntil(const DriveLock& lock, std::int64_t wallMs) {
  for (;;) {
    if (!session_.running(lock)) {
      // Pausing and resuming happen between calls, never inside a step.
      if (wallMs > nowMs_)
        pausedMs_ += wallMs - nowMs_;
      break;
    }
    const DriveClock::Due due = schedule_.next();
    const std::int64_t at = due.atMs + pausedMs_;
    if (at > wallMs)
      break;
    nowMs_ = at;
    runStep(session_, lock, due.step);
    schedule_.pass();
    if (observer_)
      observer_(due.step, at);
  }
  nowMs_ = std::max(nowMs_, wallMs);
}

void VirtualClock::runSteps(const DriveLock& lock, std::int64_t stepsRun) {
  // One at a time: of a fast step and a tick due at the same time only the first may run.
  while (schedule_.fastSteps() + schedule_.ticks() < stepsRun && session_.running(lock)) {
    const DriveClock::Due due = schedule_.next();
    const std::int64_t at = due.atMs + pausedMs_;
    nowMs_ = at;
    runStep(session_, lock, due.step);
    schedule_.pass();
    if (observer_)
      observer_(due.step, at);
  }
}

}  // namespace kestro
