#include "drive/realtime_driver.h"

#include "drive/drive_session.h"

namespace kestro {
namespace {

// How often a paused drive is looked at for its resumption.
constexpr std::chrono::milliseconds kPausePoll{5};

}  // namespace

void RealTimeDriver::addStepObserver(const DriveLock& lock, StepObserver observer) {
  (void)lock;
  observers_.push_back(std::move(observer));
}

void RealTimeDriver::start() {
  if (thread_.joinable())
    return;
  {
    std::lock_guard lock(waitMutex_);
    stopRequested_ = false;
  }
  thread_ = std::thread([this] { run(); });
}

void RealTimeDriver::stop() {
  {
    std::lock_guard lock(waitMutex_);
    stopRequested_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable())
    thread_.join();
}

bool RealTimeDriver::waitUntil(Clock::time_point deadline) {
  std::unique_lock lock(waitMutex_);
  // The time source says how long is left; the steady clock waits it out, and the time
  // source is asked again, as it may have moved otherwise than the steady clock.
  for (;;) {
    if (stopRequested_)
      return false;
    const Clock::duration left = deadline - now_();
    if (left <= Clock::duration::zero())
      return true;
    wake_.wait_for(lock, left, [this] { return stopRequested_; });
  }
}

void RealTimeDriver::run() {
  priority_.store(raiseThreadPriorityForDeadlines());
  // The step after the last one run falls due its own spacing after this start.
  Clock::time_point origin = now_() - std::chrono::milliseconds(lastStepMs_);
  for (;;) {
    const DriveClock::Due due = schedule_.next();
    const Clock::time_point deadline = origin + std::chrono::milliseconds(due.atMs);
    if (!waitUntil(deadline))
      return;

    bool ran = false;
    {
      const DriveLock lock = session_.lock();
      if (session_.running(lock)) {
        if (now_() - deadline > kLateTolerance)
          ++missedDeadlines_;
        const Clock::time_point began = Clock::now();
        runStep(session_, lock, due.step);
        for (const StepObserver& observer : observers_)
          observer(due.step, due.atMs, lock);
        const auto tookUs =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began).count();
        if (tookUs > longestStepUs_.load())
          longestStepUs_.store(tookUs);
        schedule_.pass();
        lastStepMs_ = due.atMs;
        ++stepsRun_;
        ran = true;
      }
    }
    if (ran)
      continue;

    // Paused: wait for the resumption, then let the pending step fall due at once.
    for (;;) {
      if (!waitUntil(now_() + kPausePoll))
        return;
      const DriveLock lock = session_.lock();
      if (session_.phase(lock) == DrivePhase::Closed)
        return;
      if (session_.running(lock))
        break;
    }
    origin = now_() - std::chrono::milliseconds(due.atMs);
  }
}

}  // namespace kestro
