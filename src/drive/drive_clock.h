#pragma once

#include <cstdint>

namespace kestro {

class DriveSession;
class DriveLock;

// The schedule of the two steps in drive time: fast steps at 33 k ms and ticks at
// 100 k ms (k = 1, 2, ...), a fast step first when both fall due at once. Both drivers,
// the virtual clock of headless runs and the real-time driver of the program, follow it,
// so a drive runs its steps in the same order however it is driven.
class DriveClock {
 public:
  static constexpr std::int64_t kFastStepMs = 33;
  static constexpr std::int64_t kTickMs = 100;

  enum class Step { Fast, Tick };
  struct Due {
    Step step;
    std::int64_t atMs;  // drive time at which the step falls due
  };

  // The step that falls due next.
  Due next() const;
  // Marks the step next() gave as run.
  void pass();

  std::int64_t fastSteps() const { return fastSteps_; }
  std::int64_t ticks() const { return ticks_; }

 private:
  std::int64_t fastSteps_ = 0;
  std::int64_t ticks_ = 0;
};

// Runs one step of the drive; the caller holds its lock.
void runStep(DriveSession& session, const DriveLock& lock, DriveClock::Step step);

}  // namespace kestro
