// The safety devices and the driver's brake: a demand sets the brake in effect at the
// next fast step, and its release gives the brake back to the handle as the driver left
// it, never a weaker one.
#include <gtest/gtest.h>

#include "core/signals_ats.h"
#include "data/display_texts.h"
#include "data/vehicle_params.h"
#include "drive/drive_session.h"
#include "route/line_data.h"

namespace kestro {
namespace {

class SafetyBrake : public testing::Test {
 protected:
  SafetyBrake() {
    vehicle_.brakeType = BrakeType::kElectroPneumatic;
    vehicle_.brakeStepCount = 8;
    vehicle_.brakeDelay = vehicle_.sapDelay = vehicle_.eBrakeDelay = vehicle_.powerDelay = 1;
    vehicle_.brakeRate[0] = Fixed4(4.0L);
    vehicle_.ebPress = 440;
    vehicle_.tons = Fixed4(100);
    vehicle_.cars = 4;
    line_.signalSpeeds = {0, 25, 45, 65, 85, 100, 110, 120};
    // A supervised 30 km/h limit at 100000 cm.
    line_.atsTargets = {{100000, 30, 0, 0, AtsTargetKind::kSupervisedLimit}};
    texts_.ticksPerSecond = 30;
  }

  void start(AtsType atsType) {
    vehicle_.atsType = atsType;
    session_.initialiseDrive(lock_);
  }

  // The driver puts the brake handle to a position; the fast step takes it into effect.
  void driverBrake(int notch) {
    DriveState& s = session_.state(lock_);
    s.brakeNotch = notch;
    raiseBrakePending(s);
    session_.MMTimer1Timer(lock_);
  }

  void signalStep(long double speed) {
    session_.state(lock_).speed = speed;
    evaluateSignalsAndAts(session_.context(lock_));
    session_.MMTimer1Timer(lock_);
  }

  VehicleParams vehicle_;
  LineData line_;
  DisplayTexts texts_;
  DriveSession session_{DriveData{&vehicle_, &line_, &texts_, nullptr}};
  // The test is the drive's one thread: the fixture holds its lock for its whole life.
  DriveLock lock_ = session_.lock();
};

TEST_F(SafetyBrake, AtspReleaseReturnsTheDriversServiceBrake) {
  start(AtsType::kAtsP);
  DriveState& s = session_.state(lock_);
  driverBrake(-5);
  ASSERT_EQ(s.activeBrakeNotch, -5);
  s.position = 80000;
  signalStep(90);  // over the pattern towards the limit
  ASSERT_TRUE(s.safetyServiceBrake);
  EXPECT_EQ(s.activeBrakeNotch, -7);
  EXPECT_EQ(s.sapNotch, -7);
  signalStep(19);  // below 40 - 10: released
  ASSERT_FALSE(s.safetyServiceBrake);
  EXPECT_EQ(s.activeBrakeNotch, -5);
  EXPECT_EQ(s.sapNotch, -5);
  EXPECT_EQ(s.elbNotch, -5);
  EXPECT_EQ(s.brakeNotch, -5);
}

TEST_F(SafetyBrake, TheDriversEmergencyBrakeOutlastsTheServiceBrake) {
  start(AtsType::kAtsP);
  DriveState& s = session_.state(lock_);
  driverBrake(-8);
  s.position = 80000;
  signalStep(90);
  ASSERT_TRUE(s.safetyServiceBrake);
  EXPECT_EQ(s.activeBrakeNotch, -8);
  signalStep(19);
  ASSERT_FALSE(s.safetyServiceBrake);
  EXPECT_EQ(s.activeBrakeNotch, -8);
}

TEST_F(SafetyBrake, AtcReleaseReturnsTheDriversBrake) {
  SignalRow step;
  step.control = 2;
  step.signalType = 6;
  step.fixedAspect = 2;  // image 23: 25 km/h
  step.toPos = 100000;
  line_.signals = {step};
  start(AtsType::kAtc);
  DriveState& s = session_.state(lock_);
  driverBrake(-3);
  signalStep(40);
  ASSERT_TRUE(s.safetyServiceBrake);
  EXPECT_EQ(s.activeBrakeNotch, -7);
  signalStep(20);
  ASSERT_FALSE(s.safetyServiceBrake);
  EXPECT_EQ(s.activeBrakeNotch, -3);
}

TEST_F(SafetyBrake, AnEmergencyDemandHoldsWhateverTheDriverDoes) {
  vehicle_.backProtection = 1;
  start(AtsType::kAtsS);
  DriveState& s = session_.state(lock_);
  driverBrake(0);
  s.speed = -6;
  protectAgainstRollBack(session_.context(lock_));
  session_.MMTimer1Timer(lock_);
  EXPECT_EQ(s.activeBrakeNotch, -8);
  driverBrake(-3);
  EXPECT_EQ(s.activeBrakeNotch, -8);
  driverBrake(0);
  EXPECT_EQ(s.activeBrakeNotch, -8);
}

// The drive begins with ATS in service and its lamp lit, unless the driver chose beginner
// mode; no signal is in view yet.
TEST(SafetyStart, AtsInServiceUnlessInBeginnerMode) {
  for (bool beginner : {false, true}) {
    DriveSession session;
    const DriveLock lock = session.lock();
    DriveSetupInputs inputs;
    inputs.atsBeginnerMode = beginner;
    session.initialiseDrive(lock, inputs);
    const DriveState& s = session.state(lock);
    EXPECT_EQ(s.atsActive, !beginner);
    EXPECT_EQ(s.atsNormalLamp, !beginner);
    EXPECT_EQ(s.atsBeginnerMode, beginner);
    EXPECT_EQ(s.signalImage, 999);
    EXPECT_EQ(s.signalImageShown, 999);
    EXPECT_EQ(s.signalInView, 999);
    EXPECT_EQ(s.atsTargetSpeed, 999);
  }
}

}  // namespace
}  // namespace kestro
