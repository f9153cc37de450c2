#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "drive/drive_clock.h"
#include "platform/thread_priority.h"

namespace kestro {

class DriveSession;
class DriveLock;

// Drives a session in real time on one drive thread: each step runs at its absolute
// deadline on the steady clock, holding the session's lock from start to end. A step
// that cannot start on time runs late and is counted, never skipped, so the order of the
// steps is that of the schedule whatever the machine does. While the drive is paused no
// step runs; on resuming, the pending step runs at once and the later ones keep their
// spacing from it. The drive thread asks for the highest priority the user may give it,
// so that on a loaded machine it still wakes on time.
class RealTimeDriver {
 public:
  // A step that starts later than this after its deadline has missed it: a sixth of the
  // fast step, well above the wake-up jitter of an idle desktop.
  static constexpr std::chrono::microseconds kLateTolerance{5500};

  using Clock = std::chrono::steady_clock;
  // What the driver reads the time from: the steady clock, or in a test one that it sets.
  // It never goes back; the driver waits on the steady clock for as long as it says.
  using TimeSource = std::function<Clock::time_point()>;
  // Work done after each step on the drive thread, the session's lock still held: the
  // step and its drive time in ms. It runs inside the step's time, so it must be cheap.
  using StepObserver =
      std::function<void(DriveClock::Step, std::int64_t driveMs, const DriveLock&)>;

  explicit RealTimeDriver(DriveSession& session, TimeSource now = &Clock::now)
      : session_(session), now_(std::move(now)) {}
  ~RealTimeDriver() { stop(); }
  RealTimeDriver(const RealTimeDriver&) = delete;
  RealTimeDriver& operator=(const RealTimeDriver&) = delete;

  // Starts the drive thread. After a stop() the schedule goes on where it stopped, its
  // next step due one step's spacing after the start, not after all the drive time run.
  void start();
  // Stops the thread; a step already running completes first.
  void stop();

  // Adds work done after each step, after the work added before it. The session's lock
  // guards the list, so work may be added while the thread runs: the steps after the
  // lock is given back do it.
  void addStepObserver(const DriveLock& lock, StepObserver observer);

  std::int64_t missedDeadlines() const { return missedDeadlines_.load(); }
  std::int64_t stepsRun() const { return stepsRun_.load(); }
  // The longest time one step took to run, on the steady clock, microseconds.
  std::int64_t longestStepUs() const { return longestStepUs_.load(); }
  // The priority the drive thread was given; kUnchanged before it has started.
  ThreadPriority priority() const { return priority_.load(); }

 private:
  void run();
  // Waits until the deadline or stop(); false when stopped.
  bool waitUntil(Clock::time_point deadline);

  DriveSession& session_;
  TimeSource now_;
  DriveClock schedule_;
  std::vector<StepObserver> observers_;  // guarded by the session's lock
  // Drive time of the last step run: a start or a resumption places the next step after it.
  std::int64_t lastStepMs_ = 0;
  std::thread thread_;
  std::mutex waitMutex_;
  std::condition_variable wake_;
  bool stopRequested_ = false;  // guarded by waitMutex_
  std::atomic<std::int64_t> missedDeadlines_{0};
  std::atomic<std::int64_t> stepsRun_{0};
  std::atomic<std::int64_t> longestStepUs_{0};
  std::atomic<ThreadPriority> priority_{ThreadPriority::kUnchanged};
};

}  // namespace kestro
