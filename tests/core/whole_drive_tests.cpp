// Whole drives of the fixture vehicles on the fixture line, every rule of both steps
// running on the virtual clock, the driver's keys going through the handle model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drive/drive_trace.h"
#include "drive/virtual_clock.h"
#include "fixture_drive.h"

namespace kestro {
namespace {

// A fixture drive traced tick by tick.
class WholeDrive : public test::FixtureDrive {
 public:
  using FixtureDrive::FixtureDrive;

  // The trace row of every tick up to wallMs, all fields.
  std::vector<std::string> traceUntil(std::int64_t wallMs) {
    const std::vector<const TraceField*> fields = *selectTraceFields("");
    std::vector<std::string> rows;
    VirtualClock clock(session());
    clock.setStepObserver([&](DriveClock::Step step, std::int64_t ms) {
      if (step == DriveClock::Step::Tick)
        rows.push_back(traceRow(ms, state(), session().view(lock()), fields));
    });
    clock.runUntil(lock(), wallMs);
    return rows;
  }
};

// Brake released and full power by the one-handle keys ('5' all off, 'z' one notch up).
std::vector<std::string> fullPowerTrace(const std::string& vehicleFile, int notches) {
  WholeDrive drive(vehicleFile);
  drive.press("5");
  for (int n = 0; n < notches; ++n)
    drive.press("z");
  return drive.traceUntil(20000);
}

TEST(WholeDrive, SameInputsGiveTheSameTraceBitForBit) {
  for (const auto& [vehicle, notches] :
       {std::pair{"notch_train.dat", 4}, std::pair{"current_train.dat", 4},
        std::pair{"diesel_railcar.dat", 5}}) {
    SCOPED_TRACE(vehicle);
    const std::vector<std::string> first = fullPowerTrace(vehicle, notches);
    const std::vector<std::string> second = fullPowerTrace(vehicle, notches);
    ASSERT_EQ(first.size(), 200U);
    EXPECT_EQ(first, second);
  }
}

TEST(WholeDrive, FullPowerTakesEffectAndTheLineVoltageComesUp) {
  WholeDrive drive("notch_train.dat");
  drive.press("5");
  for (int n = 0; n < 4; ++n)
    drive.press("z");
  drive.traceUntil(1000);
  const DriveState& s = drive.session().state(drive.lock());
  EXPECT_EQ(s.powerNotch, 4);
  EXPECT_EQ(s.activePowerNotch, 4);
  EXPECT_EQ(s.lineVoltage.toString(), "1500.0000");
}

}  // namespace
}  // namespace kestro
