// The soak's automatic driver on the demo data, on the virtual clock without picture or
// sound: the trains of the automatic air brake, whose brake answers seconds late, stop
// within every window and so reach the end of lines whose stops they once overran.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "auto_driver.h"
#include "drive/drive_start.h"
#include "drive/virtual_clock.h"

namespace kestro::soak {
namespace {

TEST(AutoDriver, AutomaticAirBrakeTrainsStopInEveryWindowToTheEnd) {
  struct Case {
    const char* vehicle;
    const char* line;
  };
  for (const Case c : {Case{"train_KZ401.dat", "line_up_rapid.dat"},
                       Case{"train_KZ103.dat", "line_down_local.dat"}}) {
    const std::string demo = KESTRO_DEMO_DATA_DIR;
    DriveStartOptions options;
    options.files = DriveFiles{demo, demo + "/", c.vehicle, c.line};
    const std::unique_ptr<Drive> drive = startDrive(std::move(options));
    DriveSession& session = drive->session();
    const DriveLock lock = session.lock();
    AutoDriver driver(*session.data(lock).vehicle, *session.data(lock).line);
    VirtualClock clock(session);
    // Where the train came to a stand each time, metres before its stop target's mark.
    std::vector<long double> stood;
    bool moving = false;
    std::int64_t ms = 0;
    while (!session.state(lock).closeRequested && ms < std::int64_t{3600} * 1000) {
      ms += DriveClock::kTickMs;
      clock.runUntil(lock, ms);
      const DriveState& s = session.state(lock);
      if (moving && std::fabs(s.speed) < 0.01L)
        stood.push_back(s.stopDistance / 100);
      moving = std::fabs(s.speed) >= 0.01L;
      for (const Key& key : driver.decide(s)) {
        session.keyDown(lock, key);
        session.keyUp(lock, key);
      }
    }
    const DriveState& s = session.state(lock);
    EXPECT_TRUE(s.closeRequested) << c.vehicle << " on " << c.line << " stands "
                                  << static_cast<double>(s.stopDistance / 100)
                                  << " m before the mark of station " << s.targetStation;
    for (const long double metres : stood)
      EXPECT_GT(metres, -1.5L) << c.vehicle << " on " << c.line << " overran a mark";
  }
}

}  // namespace
}  // namespace kestro::soak
