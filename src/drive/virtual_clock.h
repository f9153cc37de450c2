#pragma once

#include <cstdint>
#include <functional>

#include "drive/drive_clock.h"

namespace kestro {

class DriveSession;
class DriveLock;

// Drives a session on simulated time, for headless runs and tests: no thread, no waiting;
// the caller holds the session's lock and hands it in.
// Time is "wall" milliseconds since the drive started; while the drive is paused no step
// runs and drive time stands still, so the steps after a pause keep their spacing.
class VirtualClock {
 public:
  explicit VirtualClock(DriveSession& session) : session_(session) {}

  // Called after each step, the lock still held, with the step and the wall time it ran at.
  void setStepObserver(std::function<void(DriveClock::Step, std::int64_t wallMs)> observer) {
    observer_ = std::move(observer);
  }

  // Runs every step that falls due up to and including wallMs.
  void runUntil(const DriveLock& lock, std::int64_t wallMs);
  // Runs steps until stepsRun of them (fast steps and ticks) have run in all, or the drive
  // pauses or ends.
  void runSteps(const DriveLock& lock, std::int64_t stepsRun);

  std::int64_t nowMs() const { return nowMs_; }
  const DriveClock& schedule() const { return schedule_; }

 private:
  DriveSession& session_;
  DriveClock schedule_;
  std::int64_t nowMs_ = 0;
  std::int64_t pausedMs_ = 0;  // wall time spent paused, added to every later deadline
  std::function<void(DriveClock::Step, std::int64_t)> observer_;
};

}  // namespace kestro
