// A whole drive of an electro-pneumatic train on the fixture line through the drive
// session on the virtual clock: release, power, brake to a stop with the driver's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drive/drive_trace.h"
#include "drive/virtual_clock.h"
#include "fixture_drive.h"

namespace kestro {
namespace {

// Every field of the state after one tick: the trace row, and the extended-precision
// values as they are, since the trace rounds them.
struct TickRecord {
  std::string row;
  std::vector<long double> exact;

  bool operator==(const TickRecord&) const = default;
};

class MotionDrive : public test::FixtureDrive {
 public:
  // friction: the line's "[Friction]" in place of the file's, when given.
  explicit MotionDrive(std::optional<long double> friction = std::nullopt)
      : FixtureDrive("motion_train.dat", [friction](LineData& line) {
          if (friction)
            line.friction = *friction;
        }) {
    // The ATS would brake at the line's first stop signal: this drive is about the brakes.
    session().state(lock()).atsActive = false;
    clock_ = std::make_unique<VirtualClock>(session());
  }

  void runUntil(std::int64_t wallMs) {
    clock_->setStepObserver([this](DriveClock::Step step, std::int64_t ms) {
      if (step != DriveClock::Step::Tick)
        return;
      const DriveState& s = session().state(lock());
      slipTexts.push_back(session().view(lock()).slipText);
      records.push_back({traceRow(ms, s, session().view(lock()), fields_),
                         {s.speed, s.position, s.stepDistance, s.bpPressure, s.feedPressure,
                          s.elbCurrent, s.gradientSamplePos, s.mrNeedleVelocity}});
    });
    clock_->runUntil(lock(), wallMs);
  }

  std::vector<TickRecord> records;
  std::vector<std::string> slipTexts;

 private:
  std::unique_ptr<VirtualClock> clock_;
  std::vector<const TraceField*> fields_ = *selectTraceFields("");
};

// Release ('5'), full power ('z' four times) for 20 s, then one-handle steps down to B7
// ('a' eleven times) until the train stands.
void driveAndStop(MotionDrive& drive, long double* topSpeed = nullptr) {
  drive.press("5");
  drive.runUntil(10000);
  drive.press("z", 4);
  drive.runUntil(30000);
  if (topSpeed)
    *topSpeed = drive.state().speed;
  drive.press("a", 11);
  drive.runUntil(90000);
}

TEST(MotionDrive, ReleasePowerAndBrakeToAStandstillThatLasts) {
  MotionDrive drive;
  // The drive begins in emergency with every command in effect there, the electric brake's
  // too; only the trailer cylinders and the main reservoir are charged.
  EXPECT_EQ(drive.state().activeBrakeNotch, -8);
  EXPECT_EQ(drive.state().sapNotch, -8);
  EXPECT_EQ(drive.state().elbNotch, -8);
  EXPECT_EQ(drive.state().bcTrailer.toString(), "440.0000");
  EXPECT_EQ(drive.state().mrPressure.toString(), "880.0000");
  EXPECT_EQ(drive.state().bcMotor.toString(), "0.0000");
  EXPECT_EQ(drive.state().bpPressure, 0.0L);
  drive.press("5");
  drive.runUntil(10000);
  // Released: the equalising reservoir recharged from the start's emergency, the cylinders
  // emptied, and the train has not moved.
  EXPECT_EQ(drive.state().activeBrakeNotch, 0);
  EXPECT_EQ(drive.state().bcTrailer.toString(), "0.0000");
  EXPECT_EQ(drive.state().speed, 0.0L);
  drive.press("z", 4);
  drive.runUntil(30000);
  const long double top = drive.state().speed;
  EXPECT_GT(top, 20.0L);
  drive.press("a", 11);
  drive.runUntil(90000);
  const DriveState& s = drive.state();
  EXPECT_EQ(s.activeBrakeNotch, -7);
  EXPECT_EQ(s.speed, 0.0L);
  EXPECT_TRUE(std::isfinite(static_cast<double>(s.position)));
  // Never backwards; once stopped under the brake (after tick 300) the train stands.
  std::size_t stop = 0;
  for (std::size_t i = 0; i < drive.records.size(); ++i) {
    const long double speed = drive.records[i].exact[0];
    ASSERT_GE(speed, 0.0L) << "tick " << i + 1;
    if (i >= 300 && stop == 0 && speed == 0)
      stop = i;
    if (stop != 0) {
      ASSERT_EQ(speed, 0.0L) << "tick " << i + 1;
    }
  }
  EXPECT_GT(stop, 300U);
}

// Full power on a wet rail ("[Friction]" 0.05, the file's is 0.35): the wheels slip, and
// the half adhesion force of a slipping tick still starts the train (29400 N against a
// starting resistance of 23520 N), which gains speed more slowly than on a dry rail.
TEST(MotionDrive, FullPowerOnAWetRailSlips) {
  MotionDrive dry;
  MotionDrive wet(0.05L);
  for (MotionDrive* drive : {&dry, &wet}) {
    drive->press("5");
    drive->runUntil(10000);
    drive->press("z", 4);
    drive->runUntil(20000);
  }
  const auto slipping = [](const MotionDrive& drive) {
    return std::count(drive.slipTexts.begin(), drive.slipTexts.end(), "空転");
  };
  EXPECT_EQ(slipping(dry), 0);
  EXPECT_GT(slipping(wet), 0);
  EXPECT_GT(wet.state().speed, 0.0L);
  EXPECT_LT(wet.state().speed, dry.state().speed);
}

TEST(MotionDrive, SameInputsGiveTheSameTraceBitForBit) {
  MotionDrive first;
  MotionDrive second;
  driveAndStop(first);
  driveAndStop(second);
  ASSERT_EQ(first.records.size(), 900U);
  for (std::size_t i = 0; i < first.records.size(); ++i)
    ASSERT_EQ(first.records[i], second.records[i]) << "tick " << i + 1;
}

}  // namespace
}  // namespace kestro
