// ATC steps, signal pictures, the vigilance device, roll-back protection, the ATS
// cut-out warning and the end of the preceding train's run.
#include <gtest/gtest.h>

#include "core/signals_ats.h"
#include "safety_rig.h"

namespace kestro {
namespace {

// Three adjoining signals cover frames 100 to 900, so a rising frame number takes the train from
// the 45 km/h step through 25 km/h to the stop step. From frame 900 on there is no further signal.
class Atc : public testing::Test {
 protected:
  Atc() {
    rig_.vehicle.atsType = AtsType::kAtc;
    rig_.line.signalSpeeds = {0, 25, 45, 65, 85, 100, 110, 120};
    rig_.addFixedSignal(6, 3, 100, 400, 0, 0);  // image 24: step 2, 45 km/h
    rig_.addFixedSignal(6, 2, 400, 700, 0, 0);  // image 23: step 1, 25 km/h
    rig_.addFixedSignal(6, 1, 700, 900, 0, 0);  // image 22: the stop step
  }
  // Sets only the frame and the speed; brake demands, lamps and the last image carry over from the
  // previous call, so the order of calls within a test matters.
  void tickAt(int videoFrame, long double speed) {
    s_.videoFrame = videoFrame;
    s_.speed = speed;
    evaluateSignalsAndAts(rig_.context);
  }
  test::SafetyRig rig_;
  // Refers into rig_, so it stays declared after it: members are initialised in declaration order.
  DriveState& s_ = rig_.state;
};

TEST_F(Atc, AStepDownBrakesUntilTheSpeedIsWithinTheNewStep) {
  // The brake threshold is the step's speed less 0.4, here 45 - 0.4 = 44.6, so 44.5 just passes.
  // The single sound marks the new image.
  tickAt(200, 44.5L);
  EXPECT_EQ(s_.signalImage, 24);
  EXPECT_FALSE(s_.safetyServiceBrake);
  EXPECT_EQ(rig_.sound.calls, (std::vector<std::string>{"once 6"}));

  // Cleared just before the tick under test, so that allPending() can only report what that tick
  // raised.
  rig_.clearPending();
  tickAt(450, 40);  // 40 km/h over 25 - 0.4
  EXPECT_EQ(s_.signalImage, 23);
  EXPECT_TRUE(s_.safetyServiceBrake);
  EXPECT_TRUE(s_.atcBraking);
  EXPECT_TRUE(rig_.allPending());
  EXPECT_FALSE(s_.safetyEmergency);

  // The release uses the same threshold, 25 - 0.4 = 24.6: 24.7 still brakes and 24.5 lets go.
  // Letting go raises the delayed commands again, as applying did.
  tickAt(460, 24.7L);
  EXPECT_TRUE(s_.safetyServiceBrake);
  rig_.clearPending();
  tickAt(470, 24.5L);
  EXPECT_FALSE(s_.safetyServiceBrake);
  EXPECT_FALSE(s_.atcBraking);
  EXPECT_TRUE(rig_.allPending());
}

TEST_F(Atc, TheStopStepBrakesInEmergencyAndTheReleaseLeavesIt) {
  // The stop step has no tolerance like the 0.4 of the other steps: even 0.1 km/h brings the
  // emergency brake, and without the service brake.
  tickAt(750, 0.1L);
  EXPECT_EQ(s_.signalImage, 22);
  EXPECT_TRUE(s_.safetyEmergency);
  EXPECT_FALSE(s_.safetyServiceBrake);
  // Past the last signal its image stays; a clear step releases ATC but not the
  // emergency brake, which waits for the reset.
  tickAt(950, 0);
  EXPECT_EQ(s_.signalImage, 22);
  // Index 2 is the third row the fixture added, the one in view at frame 800.
  rig_.line.signals[2].fixedAspect = 4;  // image 25, 85 km/h
  tickAt(800, 0);
  EXPECT_FALSE(s_.atcBraking);
  EXPECT_TRUE(s_.safetyEmergency);
}

// Braking for the 25 km/h step when the stop step begins: the emergency brake applies
// all the same, once; after the reset at a stand the stop step leaves the train alone.
TEST_F(Atc, TheStopStepEnteredUnderTheServiceBrakeBrakesInEmergency) {
  tickAt(450, 40);
  ASSERT_TRUE(s_.safetyServiceBrake);
  ASSERT_FALSE(s_.safetyEmergency);
  rig_.clearPending();
  tickAt(720, 30);
  EXPECT_EQ(s_.signalImage, 22);
  EXPECT_TRUE(s_.safetyEmergency);
  EXPECT_TRUE(rig_.allPending());
  rig_.clearPending();
  tickAt(730, 12);
  EXPECT_FALSE(s_.brakeDelayPending);  // no second demand
  s_.safetyEmergency = false;          // the reset, standing
  s_.safetyServiceBrake = false;
  tickAt(730, 0);
  EXPECT_FALSE(s_.safetyEmergency);
  EXPECT_FALSE(s_.safetyServiceBrake);
}

TEST_F(Atc, TheCabSignalShowsOnlyTheImagesOfTypeNine) {
  rig_.line.signals.clear();
  SignalRow& cab = rig_.addFixedSignal(9, 2, 100, 400, 0, 0);  // image 37
  // signalField2 supplies the S picture and signalField3 the callout number, as they also do for a
  // signal beside the track.
  cab.signalField2 = 4;
  cab.signalField3 = 21;
  tickAt(200, 0);
  EXPECT_TRUE(s_.cabSignalVisible);
  EXPECT_EQ(s_.cabSignalPattern, 2);
  EXPECT_EQ(s_.signalPictures[SafetyState::kMainSignal].pattern, 37);
  EXPECT_EQ(s_.signalPictures[SafetyState::kSubSignalS].pattern, 4);
  EXPECT_EQ(s_.signalCalloutNumber, 21);
  // The images the ATC keeps to show neither a cab signal nor a signal picture.
  cab.signalType = 6;  // image 23
  // The frame is still 200, so the changed image (37 to 23) is what takes the cab signal and the
  // picture away.
  tickAt(200, 0);
  EXPECT_FALSE(s_.cabSignalVisible);
  EXPECT_EQ(s_.signalPictures[SafetyState::kMainSignal].pattern, 0);
  cab.signalType = 7;  // image 27
  tickAt(200, 0);
  EXPECT_FALSE(s_.cabSignalVisible);
}

TEST(SignalPictures, SetForTheRowInViewWhenTheImageChanges) {
  test::SafetyRig rig;
  rig.vehicle.atsType = AtsType::kAtsS;
  rig.line.signalSpeeds = {0, 25, 45, 65, 85};
  rig.line.signalImageX = 100;
  rig.line.signalImageY = 50;
  SignalRow& signal = rig.addFixedSignal(2, 0, 1000, 1300, 0, 0);
  signal.signalField2 = 3;
  signal.signalField3 = 12;
  // Fields 14 and 17 are the L and R patterns. The other fields set here hold 10 to 80, none of
  // them an expected pattern, so a mixed-up field would fail the checks below.
  signal.signalField12 = 10;
  signal.signalField13 = 20;
  signal.signalField14 = 0;  // no L picture
  signal.signalField15 = 30;
  signal.signalField16 = 40;
  signal.signalField17 = 2;
  signal.signalField18 = 50;
  signal.signalField19 = 60;
  signal.signalField20 = 70;
  signal.signalField21 = 80;
  DriveState& s = rig.state;
  s.videoFrame = 1000;
  evaluateSignalsAndAts(rig.context);
  // Bound by reference, so the lambda below sees the result of each later evaluation.
  const auto& pictures = s.signalPictures;
  auto picture = [&](int k) { return pictures[static_cast<std::size_t>(k)].pattern; };
  EXPECT_EQ(picture(SafetyState::kMainSignal), 7);
  EXPECT_EQ(picture(SafetyState::kSubSignalL), 0);
  EXPECT_EQ(picture(SafetyState::kSubSignalR), 2);
  EXPECT_EQ(picture(SafetyState::kSubSignalS), 3);
  EXPECT_EQ(s.signalPicturesRow, 0);  // the view places them from this row's fields
  EXPECT_EQ(s.signalCalloutNumber, 12);
  // Row 0 is a real row; 999 is the value for no signal in view.
  EXPECT_EQ(s.signalInView, 0);
  EXPECT_EQ(s.signalImageShown, 7);

  signal.fixedAspect = 4;
  evaluateSignalsAndAts(rig.context);
  EXPECT_EQ(picture(SafetyState::kMainSignal), 9);
  // Type 9 is a cab signal: no picture beside the track.
  signal.signalType = 9;
  evaluateSignalsAndAts(rig.context);
  EXPECT_EQ(s.signalImage, 39);
  // Fields 2 and 17 are still filled in, so the zeros follow from the type and not from empty
  // fields.
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(picture(k), 0) << k;
}

TEST(SignalPictures, TheNextSignalShowsTheSameImageAfresh) {
  test::SafetyRig rig;
  rig.vehicle.atsType = AtsType::kAtsS;
  rig.line.signalSpeeds = {0, 25, 45, 65, 85};
  rig.addFixedSignal(2, 4, 0, 1000, 0, 0);     // image 9
  rig.addFixedSignal(2, 4, 1000, 2000, 0, 0);  // image 9
  DriveState& s = rig.state;
  // Frame 990 is 10 short of the first row's end, where a signal has already left view. The second
  // row then brings image 9 again, so comparing image numbers across the two rows would show no
  // change.
  for (int frame : {500, 990, 1005, 1100}) {
    s.videoFrame = frame;
    evaluateSignalsAndAts(rig.context);
  }
  EXPECT_EQ(s.signalInView, 1);
  EXPECT_EQ(s.signalPicturesRow, 1);
  EXPECT_EQ(s.signalPictures[SafetyState::kMainSignal].pattern, 9);
}

class Vigilance : public testing::Test {
 protected:
  Vigilance() {
    rig_.vehicle.ebDevice = 1;
    rig_.state.speed = 30;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i)
      updateVigilanceDevice(rig_.context);
  }
  test::SafetyRig rig_;
  DriveState& s_ = rig_.state;
};

// At ten ticks a second the limits are 600 and 650 ticks, and each acts on the tick that passes
// it: 601 for lamp and buzzer, 651 for the brake.
TEST_F(Vigilance, BuzzerAfterSixtySecondsAndTheBrakeFiveSecondsLater) {
  ticks(600);
  EXPECT_EQ(s_.vigilanceTicks, 600);
  EXPECT_FALSE(s_.vigilanceLamp);
  EXPECT_FALSE(rig_.sound.playing(8));
  ticks(1);
  EXPECT_TRUE(s_.vigilanceLamp);
  EXPECT_TRUE(rig_.sound.playing(8));
  // The buzzer is started again whenever it has ended.
  rig_.sound.finish(8);
  ticks(1);
  EXPECT_TRUE(rig_.sound.playing(8));
  // 601 + 1 + 48 = 650, the last tick without the brake.
  ticks(48);
  EXPECT_FALSE(s_.safetyEmergency);
  rig_.clearPending();
  ticks(1);  // tick 651
  EXPECT_TRUE(s_.safetyEmergency);
  EXPECT_TRUE(rig_.allPending());
  // The brake restarts the count and silences the buzzer, but the lamp stays lit.
  EXPECT_EQ(s_.vigilanceTicks, 0);
  EXPECT_FALSE(rig_.sound.playing(8));
  EXPECT_TRUE(s_.vigilanceLamp);
}

TEST_F(Vigilance, CountsOnlyWhileRunningAndOnlyWhenFitted) {
  // A speed of 1 does not yet count as running. The second half restores 30 km/h and removes the
  // device instead, so each condition is tested alone.
  s_.speed = 1;
  ticks(700);
  EXPECT_EQ(s_.vigilanceTicks, 0);
  rig_.vehicle.ebDevice = 0;
  s_.speed = 30;
  ticks(700);
  EXPECT_EQ(s_.vigilanceTicks, 0);
}

TEST_F(Vigilance, SwitchedOffForTheRestOfTheDriveByResistanceOffOrRecordedSpeed) {
  for (bool recorded : {false, true}) {
    // The switch-off lasts, so each case needs a fresh rig.
    test::SafetyRig rig;
    rig.vehicle.ebDevice = 1;
    rig.state.speed = 30;
    updateVigilanceDevice(rig.context);
    (recorded ? rig.state.recordedSpeedMode : rig.state.resistanceOff) = true;
    updateVigilanceDevice(rig.context);
    // With both inputs false again, 700 ticks would be enough to reach the brake at 651 if the
    // switch-off ended with its cause.
    rig.state.recordedSpeedMode = rig.state.resistanceOff = false;
    for (int i = 0; i < 700; ++i)
      updateVigilanceDevice(rig.context);
    // The 1 comes from the tick before the switch-off: the count is frozen, not cleared.
    EXPECT_EQ(rig.state.vigilanceTicks, 1) << recorded;
    EXPECT_FALSE(rig.state.safetyEmergency) << recorded;
  }
}

TEST(RollBack, FasterThanFiveBackwardsWithTheReverserForward) {
  struct Case {
    int fitted;
    int reverser;
    long double speed;
    bool braked;
  };
  // Negative speed is backwards, and exactly -5 is still allowed. The last four cases each break
  // one condition: reverser backward, reverser neutral, not fitted, moving forwards.
  const Case cases[] = {
      {1, 1, -5.0L, false}, {1, 1, -5.01L, true}, {1, -1, -20, false},
      {1, 0, -20, false},   {0, 1, -20, false},   {1, 1, 20, false},
  };
  for (const Case& c : cases) {
    test::SafetyRig rig;
    rig.vehicle.backProtection = c.fitted;
    rig.state.reverser = c.reverser;
    rig.state.speed = c.speed;
    protectAgainstRollBack(rig.context);
    EXPECT_EQ(rig.state.safetyEmergency, c.braked) << c.fitted << c.reverser << c.speed;
    EXPECT_EQ(rig.allPending(), c.braked);
  }
}

TEST(AtsCutOutWarning, LoopsOnPowerWhileAtsIsCutOutOutsideBeginnerMode) {
  test::SafetyRig rig;
  DriveState& s = rig.state;
  s.atsActive = false;
  s.powerNotch = 2;
  // The warning is part of this step even though the test selects no ATS type.
  updateAtspWorkingSpeeds(rig.context);
  EXPECT_EQ(rig.sound.status(7), ChannelStatus::Looping);
  // Notch 1 is not enough for the warning and stops a loop already running.
  s.powerNotch = 1;
  updateAtspWorkingSpeeds(rig.context);
  EXPECT_FALSE(rig.sound.playing(7));
  // Channel 7 is silent from here on, so the remaining checks show that the loop is not started,
  // not that it is stopped.
  s.powerNotch = 3;
  s.atsBeginnerMode = true;
  updateAtspWorkingSpeeds(rig.context);
  EXPECT_FALSE(rig.sound.playing(7));
  s.atsBeginnerMode = false;
  s.atsActive = true;
  updateAtspWorkingSpeeds(rig.context);
  EXPECT_FALSE(rig.sound.playing(7));
}

TEST(PrecedingTrain, LeavesTheLineOncePastTheEndOfItsRun) {
  test::SafetyRig rig;
  rig.line.preTrainLimit = 5000;
  // The limit itself still belongs to the run; only 5001 resets the frame to 0.
  rig.state.precedingTrainFrame = 5000;
  resetPrecedingTrainAtRunEnd(rig.context);
  EXPECT_EQ(rig.state.precedingTrainFrame, 5000);
  rig.state.precedingTrainFrame = 5001;
  resetPrecedingTrainAtRunEnd(rig.context);
  EXPECT_EQ(rig.state.precedingTrainFrame, 0);
}

}  // namespace
}  // namespace kestro
