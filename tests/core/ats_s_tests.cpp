// ATS-S: the bell at a stop signal, its confirmation, and the emergency brake.
#include <gtest/gtest.h>

#include "controls/ats_buttons.h"
#include "core/signals_ats.h"
#include "safety_rig.h"

namespace kestro {
namespace {

// Frames of the stop signal: in view 1000..1299, warning beacon 1100, stop beacon 1250.
constexpr int kWarningBeacon = 1100;
constexpr int kStopBeacon = 1250;
constexpr int kClearOfBeacons = 1150;

class AtsS : public testing::Test {
 protected:
  AtsS() {
    rig_.vehicle.atsType = AtsType::kAtsS;
    rig_.vehicle.atsAlert = 0;
    rig_.vehicle.atsTime = 5;  // 50 ticks to confirm
    rig_.vehicle.atsCnt = 0;   // the chime loops
    rig_.line.signalSpeeds = {0, 25, 45, 65, 85};
    rig_.addFixedSignal(2, 0, 1000, 1300, kWarningBeacon, kStopBeacon);  // image 7, stop
    rig_.state.speed = 40;
    rig_.state.activePowerNotch = 3;
  }

  // The signal step of one tick, then the end of the tick's speed-check step, which
  // returns a target speed that nothing showed to 999.
  void tickAt(int videoFrame) {
    rig_.state.videoFrame = videoFrame;
    evaluateSignalsAndAts(rig_.context);
    rig_.state.atsTargetSpeed = 999;
  }

  test::SafetyRig rig_;
  DriveState& s_ = rig_.state;
};

TEST_F(AtsS, AnUnconfirmedBellBrakesInEmergencyAfterTheConfirmationTime) {
  tickAt(kWarningBeacon);
  EXPECT_TRUE(s_.atsAlarm);
  EXPECT_EQ(s_.atsAlarmTicks, 1);
  EXPECT_TRUE(rig_.sound.playing(3));
  EXPECT_EQ(rig_.sound.status(3), ChannelStatus::Looping);
  EXPECT_FALSE(s_.atsNormalLamp);
  EXPECT_TRUE(s_.atsAlarmLamp);
  EXPECT_FALSE(s_.safetyEmergency);

  // The alarm tick is the first of 10 x 5 + 1: the brake applies on the 51st.
  for (int tick = 2; tick <= 50; ++tick) {
    tickAt(kClearOfBeacons);
    ASSERT_FALSE(s_.safetyEmergency) << tick;
    ASSERT_EQ(s_.atsAlarmTicks, tick);
  }
  rig_.clearPending();
  tickAt(kClearOfBeacons);
  EXPECT_TRUE(s_.safetyEmergency);
  EXPECT_TRUE(rig_.allPending());
  EXPECT_EQ(s_.atsAlarmTicks, 0);
  EXPECT_EQ(s_.activePowerNotch, 0);
  EXPECT_TRUE(s_.atsAlarm);  // the bell rings on until the reset
  EXPECT_EQ(s_.brakeNotch, 0) << "the driver's handle is left where it is";
}

TEST_F(AtsS, ConfirmingTurnsTheBellIntoTheChimeUntilTheStopBeacon) {
  tickAt(kWarningBeacon);
  s_.brakeNotch = -3;
  EXPECT_TRUE(atsConfirm(rig_.context));
  EXPECT_FALSE(s_.atsAlarm);
  EXPECT_TRUE(s_.atsConfirmed);
  EXPECT_TRUE(s_.atsConfirmedAtSignal);

  tickAt(kWarningBeacon);  // still at the beacon: the confirmed signal rings no more
  EXPECT_FALSE(s_.atsAlarm);
  EXPECT_FALSE(s_.atsConfirmed);
  EXPECT_FALSE(rig_.sound.playing(3));
  EXPECT_EQ(rig_.sound.status(4), ChannelStatus::Looping);
  EXPECT_TRUE(s_.atsNormalLamp);
  EXPECT_FALSE(s_.atsAlarmLamp);
  for (int tick = 0; tick < 60; ++tick)
    tickAt(kClearOfBeacons);
  EXPECT_FALSE(s_.safetyEmergency);

  // The stop beacon of a signal at stop brakes at once, confirmed or not.
  tickAt(kStopBeacon);
  EXPECT_TRUE(s_.atsAlarm);
  EXPECT_TRUE(s_.safetyEmergency);
  EXPECT_EQ(s_.signalImage, 999);
}

TEST_F(AtsS, TheStopBeaconBrakesAtOnceWhileTheBellRings) {
  tickAt(kWarningBeacon);
  ASSERT_TRUE(rig_.sound.playing(3));
  tickAt(kStopBeacon);
  EXPECT_TRUE(s_.safetyEmergency);
  EXPECT_EQ(s_.atsAlarmTicks, 2);
}

TEST_F(AtsS, NoAlarmWithTheHandleInEmergencyOrAtAClearSignal) {
  s_.brakeNotch = -8;
  tickAt(kWarningBeacon);
  EXPECT_FALSE(s_.atsAlarm);

  s_.brakeNotch = 0;
  rig_.line.signals[0].fixedAspect = 4;  // image 9, clear
  tickAt(kWarningBeacon);
  tickAt(kStopBeacon);
  EXPECT_FALSE(s_.atsAlarm);
  EXPECT_FALSE(s_.safetyEmergency);
}

TEST_F(AtsS, OutOfServiceTheBeaconsAreNotRead) {
  s_.atsActive = false;
  tickAt(kWarningBeacon);
  tickAt(kStopBeacon);
  EXPECT_FALSE(s_.atsAlarm);
  EXPECT_FALSE(s_.safetyEmergency);
  EXPECT_EQ(s_.signalImage, 7);
}

TEST_F(AtsS, AtTheSignalItselfTheSignalLeavesView) {
  tickAt(kWarningBeacon);
  s_.brakeNotch = -3;
  atsConfirm(rig_.context);
  tickAt(1200);
  EXPECT_EQ(s_.signalInView, 0);
  EXPECT_EQ(s_.signalPictures[SafetyState::kMainSignal].pattern, 7);
  tickAt(1290);
  EXPECT_FALSE(s_.atsConfirmedAtSignal);
  EXPECT_EQ(s_.signalImage, 999);
  EXPECT_EQ(s_.signalInView, 999);
  EXPECT_EQ(s_.signalPictures[SafetyState::kMainSignal].pattern, 0);
}

// The speed-checking ATS-S reads the speed of the signal's aspect at its stop beacon and
// rings when the train is faster.
TEST(AtsSSpeedCheck, TheStopBeaconSetsTheSpeedOfTheAspect) {
  struct Case {
    int type;
    int aspect;
    int image;
    int target;
  };
  const Case cases[] = {
      {5, 1, 18, 25}, {2, 2, 8, 45},   {4, 3, 15, 65},  {2, 4, 9, 85},
      {2, 0, 7, 0},   {7, 0, 26, 999}, {8, 3, 32, 999},
  };
  for (const Case& c : cases) {
    test::SafetyRig rig;
    rig.vehicle.atsType = AtsType::kAtsS;
    rig.vehicle.atsAlert = 1;
    rig.line.signalSpeeds = {0, 25, 45, 65, 85};
    rig.addFixedSignal(c.type, c.aspect, 1000, 1300, 1100, 1250);
    rig.state.videoFrame = 1250;
    rig.state.speed = 50;
    evaluateSignalsAndAts(rig.context);
    EXPECT_EQ(rig.state.atsTargetSpeed, c.target) << c.image;
    EXPECT_EQ(rig.state.atsAlarm, c.target < 50) << c.image;
    EXPECT_EQ(rig.state.signalImage, 999);
  }
}

TEST(AtsSSpeedCheck, AClearSignalAtTheWarningBeaconLiftsTheCheck) {
  test::SafetyRig rig;
  rig.vehicle.atsType = AtsType::kAtsS;
  rig.vehicle.atsAlert = 1;
  rig.line.signalSpeeds = {0, 25, 45, 65, 85};
  rig.addFixedSignal(2, 4, 1000, 1300, 1100, 1250);  // image 9
  rig.state.atsTargetSpeed = 45;
  rig.state.videoFrame = 1100;
  rig.state.speed = 80;
  evaluateSignalsAndAts(rig.context);
  EXPECT_EQ(rig.state.atsTargetSpeed, 999);
  EXPECT_FALSE(rig.state.atsAlarm);
}

}  // namespace
}  // namespace kestro
