/*
 * Holds the pointer to the attached drive and runs work on it with two locks held.
 */
#include "shell/drive_link.h"

namespace kestro {

void DriveLink::attach(DriveSession* session) {
  const std::lock_guard guard(mutex_);
  session_ = session;
}

void DriveLink::detach() {
  const std::lock_guard guard(mutex_);
  session_ = nullptr;
}

bool DriveLink::attached() const {
  const std::lock_guard guard(mutex_);
  return session_ != nullptr;
}

bool DriveLink::withDrive(const std::function<void(DriveSession&, const DriveLock&)>& work) const {
  const std::lock_guard guard(mutex_);
  if (session_ == nullptr)
    return false;
  // mutex_ is taken first, then the drive's lock, so a caller must not already hold the drive's
  // lock.
  const DriveLock lock = session_->lock();
  work(*session_, lock);
  return true;
}

}  // namespace kestro
