#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>
#include <type_traits>

#include "drive/drive_session.h"
#include "shell/driving_window.h"
#include "shell_data.h"

namespace kestro::test {

// The fixture line and train of data in a driving window, shown; nullptr when the drive
// does not load. progress hears each line the window shows while it loads.
inline std::unique_ptr<DrivingWindow> openFixtureWindow(
    ShellData& data, const std::function<void(const QString&)>& progress = {}) {
  auto window = DrivingWindow::open(
      data.environment(), DriveChoice{"line_down_local.dat", "", "train_KZ500.dat"}, progress);
  if (window)
    window->show();
  return window;
}

// The driving window's tests: a window of the fixture drive opened on their own data.
class DrivingWindowFixture : public testing::Test {
 protected:
  std::unique_ptr<DrivingWindow> open(const std::function<void(const QString&)>& progress = {}) {
    return openFixtureWindow(data_, progress);
  }

  // What read takes with the drive's lock held: from the drive's state, or from the
  // session and the lock.
  template <typename Read>
  static auto underLock(DrivingWindow& window, Read read) {
    const DriveLock lock = window.session().lock();
    if constexpr (std::is_invocable_v<Read, const DriveState&>)
      return read(window.session().state(lock));
    else
      return read(window.session(), lock);
  }

  ShellData data_;
};

}  // namespace kestro::test
