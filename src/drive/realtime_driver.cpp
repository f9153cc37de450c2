#include "drive/realtime_driver.h"

#include "drive/drive_session.h"

namespace kestro {
namespace {

// How often a paused drive is looked at for its resumption.
constexpr std::chrono::milliseconds kPausePoll{5};

}  // namespace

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
  return !wake_.wait_until(lock, deadline, [this] { return stopRequested_; });
}

void RealTimeDriver::run() {
  Clock::time_point origin = Clock::now();
  for (;;) {
    const DriveClock::Due due = schedule_.next();
    const Clock::time_point deadline = origin + std::chrono::milliseconds(due.atMs);
    if (!waitUntil(deadline))
      return;

    bool ran = false;
    {
      std::lock_guard lock(session_.mutex());
      if (session_.running()) {
        if (Clock::now() - deadline > kLateTolerance)
          ++missedDeadlines_;
        runStep(session_, due.step);
        schedule_.pass();
        ++stepsRun_;
        ran = true;
      }
    }
    if (ran)
      continue;

    // Paused: wait for the resumption, then let the pending step fall due at once.
    for (;;) {
      if (!waitUntil(Clock::now() + kPausePoll))
        return;
      std::lock_guard lock(session_.mutex());
      if (session_.phase() == DrivePhase::Closed)
        return;
      if (session_.running())
        break;
    }
    origin = Clock::now() - std::chrono::milliseconds(due.atMs);
  }
}

}  // namespace kestro
