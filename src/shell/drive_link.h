#pragma once

#include <functional>
#include <mutex>

#include "drive/drive_session.h"

namespace kestro {

// The way the windows beside the driving window (value display, help, easy cab) reach
// the drive: the driving window attaches its session when the drive starts and detaches
// it before the session is released, so that a key typed into one of those windows after
// the drive has ended reaches nothing. Used from the window thread; the drive's own lock
// still guards the session against the drive thread.
class DriveLink {
 public:
  // The drive the windows forward to from now on, replacing any attached before.
  void attach(DriveSession* session);
  // No drive any more; waits for work running in withDrive on another thread.
  void detach();
  bool attached() const;

  // Takes the attached drive's lock and runs work under it; false, and work is not run,
  // when no drive is attached. Work must not call withDrive again (the drive's lock is
  // not recursive).
  bool withDrive(const std::function<void(DriveSession&, const DriveLock&)>& work) const;

 private:
  // Guards session_ only, so that detach cannot release the drive under a running work.
  mutable std::mutex mutex_;
  DriveSession* session_ = nullptr;
};

}  // namespace kestro
