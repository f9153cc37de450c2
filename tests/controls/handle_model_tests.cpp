// What masconupdate derives from the handles (constant speed, indicators, diesel lever
// texts) and the sounds of the handle moves.
#include <gtest/gtest.h>

#include <vector>

#include "controls/handle_model.h"
#include "handle_rig.h"

namespace kestro {
namespace {

TEST(ConstantSpeed, EngagedByNotchingBackAndDisengagedByTheBrakeOrASafetyBrake) {
  test::HandleRig rig(test::oneHandleWithHold());
  DriveState& s = rig.state();
  rig.type("zzzzzzzzzzzzz");  // EB to P4
  rig.letCommandsFollow();
  ASSERT_EQ(s.activePowerNotch, 4);
  ASSERT_EQ(s.activeBrakeNotch, 0);
  s.speed = 15;
  rig.type("a");
  EXPECT_FALSE(s.constantSpeed) << "not above 15 km/h";
  rig.type("z");
  rig.letCommandsFollow();
  s.speed = 15.01L;
  rig.type("a");
  EXPECT_TRUE(s.constantSpeed);
  EXPECT_EQ(rig.shown().powerText, "定速");
  rig.letCommandsFollow();
  rig.type("t");  // any key: the commands in effect match the handles
  EXPECT_TRUE(s.constantSpeed);

  s.safetyServiceBrake = true;
  masconupdate(rig.context());
  EXPECT_FALSE(s.constantSpeed);
  EXPECT_EQ(rig.shown().powerText, "P3");

  s.safetyServiceBrake = false;
  rig.type("z");
  rig.letCommandsFollow();
  rig.type("a");
  ASSERT_TRUE(s.constantSpeed);
  rig.letCommandsFollow();
  rig.type("a");  // the handle moves away from the notch in effect
  EXPECT_FALSE(s.constantSpeed);
  EXPECT_EQ(s.activePowerNotch, 2) << "the handle's notch is in effect at once";
}

TEST(ConstantSpeed, EngagedAtFullPowerByItsKey) {
  test::HandleRig rig(test::twoHandles());
  DriveState& s = rig.state();
  rig.type(",,,,,9zzz");
  ASSERT_EQ(s.powerNotch, 6);
  rig.type("t");
  EXPECT_FALSE(s.constantSpeed) << "standing";
  s.speed = 40;
  rig.type("t");
  EXPECT_TRUE(s.constantSpeed);
  EXPECT_EQ(rig.shown().powerText, "定速");
  rig.type("a");
  EXPECT_FALSE(s.constantSpeed);
  EXPECT_EQ(rig.shown().powerText, "P2");

  rig.type("z");
  rig.letCommandsFollow();
  rig.type("t");
  ASSERT_TRUE(s.constantSpeed);
  rig.type(".");  // any brake movement
  EXPECT_FALSE(s.constantSpeed);
  EXPECT_EQ(s.powerNotch, 6);
}

TEST(HandleIndicators, PositionsCommandsAndTheSafetyBrake) {
  test::HandleRig rig(test::oneHandleWithHold());
  DriveState& s = rig.state();
  // One-handle at EB: brake frame 1 - B (frame 1 is hold), power indicator hidden.
  EXPECT_EQ(s.lampBFrame, 9);
  EXPECT_FALSE(s.lampPVisible);
  EXPECT_EQ(s.lampB2Frame, 9);
  rig.type("zzzzzzzz");
  ASSERT_TRUE(s.holdBrake);
  EXPECT_EQ(s.lampBFrame, 1);
  rig.type("zzz");
  EXPECT_EQ(s.lampBFrame, 0);
  EXPECT_EQ(s.lampPFrame, 2);
  EXPECT_TRUE(s.lampPVisible);
  EXPECT_EQ(s.lampP2Frame, 2);
  // The second indicators show what the brake receives from a safety device: the last
  // frame for the emergency brake, the one before it for the service brake.
  s.safetyServiceBrake = true;
  masconupdate(rig.context());
  EXPECT_EQ(s.lampP2Frame, 0);
  EXPECT_EQ(s.lampB2Frame, 8);
  s.safetyEmergency = true;
  masconupdate(rig.context());
  EXPECT_EQ(s.lampB2Frame, 9);
}

TEST(HandleIndicators, AFrameThePictureHasNotGotLeavesTheIndicator) {
  VehicleParams vehicle = test::twoHandles();
  vehicle.panelLayout.notchImageB.picture = test::strip(4);  // frames 0..3
  test::HandleRig rig(vehicle);
  DriveState& s = rig.state();
  EXPECT_EQ(s.lampBFrame, 0) << "EB is frame 5";
  rig.type(",");
  EXPECT_EQ(s.lampBFrame, 0) << "B4 is frame 4";
  rig.type(",");
  EXPECT_EQ(s.lampBFrame, 3);
  EXPECT_TRUE(s.lampPVisible) << "two handles always show the power indicator";
}

TEST(DieselLever, SetOnlyOnADieselWithDriverSelectedGears) {
  test::HandleRig rig(test::dieselManual());
  DriveState& s = rig.state();
  EXPECT_EQ(rig.shown().modeText, "変速");
  struct Case {
    char key;
    int lever;
    const char* text;
  };
  for (const Case& c : {Case{'w', 2, "直結"}, Case{'s', 0, "中立"}, Case{'x', 1, "変速"}}) {
    rig.type(std::string(1, c.key));
    EXPECT_EQ(s.transmissionState, c.lever) << c.key;
    EXPECT_EQ(s.gearLeverFrame, c.lever) << c.key;
    EXPECT_EQ(rig.shown().modeText, c.text) << c.key;
  }
  // Lever positions the three-row table has not got are numbered.
  rig.vehicle().engineRowCount = 5;
  for (const auto& [lever, text] :
       std::vector<std::pair<int, const char*>>{{2, "直結1"}, {3, "直結2"}, {5, "直結4"}}) {
    s.transmissionState = lever;
    masconupdate(rig.context());
    EXPECT_EQ(rig.shown().modeText, text);
  }
  // 'w' steps the power mode at notch 0 and sets the lever: both rows match.
  s.transmissionState = 1;
  rig.type("w");
  EXPECT_EQ(s.transmissionState, 2);

  test::HandleRig automatic([] {
    VehicleParams v = test::dieselManual();
    v.gearType = GearType::kAutomatic;
    return v;
  }());
  automatic.type("s");
  EXPECT_EQ(automatic.state().transmissionState, 1);
}

// Each row: keys typed to reach the position, then the key whose sounds are checked
// while the commands still stand where the first keys left them.
struct SoundCase {
  const char* name;
  bool twoHandles;
  const char* setUp;
  const char* move;
  long double speed;
  std::vector<int> played;
};

class HandleSounds : public testing::TestWithParam<SoundCase> {};

TEST_P(HandleSounds, PlayedAgainstThePositionsInEffect) {
  const SoundCase& c = GetParam();
  test::HandleRig rig(c.twoHandles ? test::twoHandles() : test::automaticAirBrake());
  rig.type(c.setUp);
  rig.letCommandsFollow();
  DriveState& s = rig.state();
  ASSERT_EQ(s.activeBrakeNotch, s.brakeNotch);
  s.speed = c.speed;
  rig.sound().finishAll();
  rig.sound().takePlayed();
  rig.type(c.move);
  EXPECT_EQ(rig.sound().takePlayed(), c.played);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, HandleSounds,
    testing::Values(
        // Numbered steps: applying plays BA of the position left, releasing nothing.
        SoundCase{"ApplyFromRelease", true, ",,,,,", ".", 0, {30}},
        SoundCase{"ApplyFromB2", true, ",,,", ".", 0, {32}},
        SoundCase{"ReleaseIsSilent", true, ",,,", ",", 0, {}},
        SoundCase{"EmergencySlow", true, ",,,", "/", 15, {32}},
        SoundCase{"EmergencyFast", true, ",,,", "/", 15.5L, {35}},
        // Power: up plays PA of the new notch, down PA of the notch above it, to 0 PR of
        // the notch left.
        SoundCase{"PowerUp", true, ",,,,,", "z", 0, {41}},
        SoundCase{"PowerUpTwo", true, ",,,,,z", "z", 0, {42}},
        SoundCase{"PowerDown", true, ",,,,,zzz", "a", 0, {43}},
        SoundCase{"PowerReturn", true, ",,,,,z", "a", 0, {51}},
        // The automatic air brake: release to 0 plays BK, towards release BR, applying BA.
        SoundCase{"AutoTowardReleaseFromHold", false, "zz", "z", 0, {22}},
        SoundCase{"AutoReleaseFromMaintain", false, "zzz", "z", 0, {11}},
        SoundCase{"AutoTowardRelease", false, "z", "z", 0, {23}},
        SoundCase{"AutoApply", false, "zzzz", "a", 0, {30}},
        SoundCase{"AutoEmergency", false, "zzzz", "q", 0, {}}),
    [](const testing::TestParamInfo<SoundCase>& row) { return row.param.name; });

TEST(HandleSounds2, AReleaseSoundStillPlayingGivesWayToTheNextRule) {
  test::HandleRig rig(test::automaticAirBrake());
  rig.type("zzz");
  DriveState& s = rig.state();
  s.activeBrakeNotch = -1;
  rig.sound().play(11, false);  // BK(1) still sounding
  rig.sound().takePlayed();
  rig.type("z");
  EXPECT_EQ(rig.sound().takePlayed(), std::vector<int>{21});
}

TEST(HandleRefresh, AfterAGearShiftAndASafetyDemand) {
  test::HandleRig rig(test::dieselManual());
  const DriveLock& lock = rig.lock();
  DriveState& s = rig.state();
  // A shift of the transmission marks the texts stale; the tick refreshes them.
  s.transmissionState = 0;
  s.handleTextsStale = true;
  rig.session().Timer1Timer(lock);
  EXPECT_FALSE(s.handleTextsStale);
  EXPECT_EQ(rig.shown().modeText, "中立");
  EXPECT_EQ(s.gearLeverFrame, 0);
  // A safety device refreshes the indicators through the session's hook.
  s.safetyEmergency = true;
  ASSERT_NE(rig.context().refreshHandles, nullptr);
  rig.context().refreshHandles(rig.context());
  EXPECT_EQ(s.lampB2Frame, 9);
}

TEST(DepartureCallout, TheFirstPowerNotchWithTheDoorsClosedCallsOnce) {
  LineData line;
  line.kankoFiles[20] = "voice\\first_power.wav";
  test::HandleRig rig(test::twoHandles(), line);
  DriveState& s = rig.state();
  const VoiceRef firstPower{VoiceList::Callout, 20};
  s.departureCallPending = true;
  s.doorsOpen = true;
  rig.type("z");
  EXPECT_TRUE(s.departureCallPending) << "doors still open";
  EXPECT_TRUE(s.calloutQueue[0].empty());
  s.doorsOpen = false;
  rig.type("a");
  EXPECT_TRUE(s.departureCallPending) << "no power";
  rig.type("z");
  EXPECT_FALSE(s.departureCallPending);
  EXPECT_EQ(s.calloutQueue[0], firstPower);
  rig.type("z");
  EXPECT_TRUE(s.calloutQueue[1].empty());
}

TEST(Vigilance, EBresetIsRefusedWhileASafetyDeviceHoldsTheEmergencyBrake) {
  test::HandleRig rig(test::twoHandles());
  DriveState& s = rig.state();
  s.vigilanceTicks = 50;
  s.vigilanceLamp = true;
  s.safetyEmergency = true;
  EBreset(rig.context());
  EXPECT_EQ(s.vigilanceTicks, 50);
  EXPECT_TRUE(s.vigilanceLamp);
  s.safetyEmergency = false;
  EBreset(rig.context());
  EXPECT_EQ(s.vigilanceTicks, 0);
  EXPECT_FALSE(s.vigilanceLamp);
  EXPECT_EQ(rig.sound().log(), std::vector<std::string>{"stop 60"});
}

}  // namespace
}  // namespace kestro
