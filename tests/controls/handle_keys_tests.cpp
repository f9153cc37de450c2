// Every handle key of the keyboard through the one-handle lever, the two handles and
// the automatic air brake: handle positions, the hold position, the texts, and the
// commands in effect once the fast step has counted the vehicle's delays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handle_rig.h"

namespace kestro {
namespace {

struct KeyStep {
  std::string keys;  // typed in turn
  int power;
  int brake;
  bool hold;
  std::string brakeText;
  std::string powerText;
};

void runSteps(test::HandleRig& rig, const std::vector<KeyStep>& steps) {
  const DriveState& s = rig.state();
  for (const KeyStep& step : steps) {
    SCOPED_TRACE("after \"" + step.keys + "\"");
    rig.type(step.keys);
    EXPECT_EQ(s.powerNotch, step.power);
    EXPECT_EQ(s.brakeNotch, step.brake);
    EXPECT_EQ(s.holdBrake, step.hold);
    EXPECT_EQ(rig.shown().brakeText, step.brakeText);
    EXPECT_EQ(rig.shown().powerText, step.powerText);
    // The commands in effect follow the handles after the vehicle's delays.
    rig.letCommandsFollow();
    EXPECT_EQ(s.activePowerNotch, step.power);
    EXPECT_EQ(s.activeBrakeNotch, step.brake);
    EXPECT_EQ(s.sapNotch, step.brake);
    EXPECT_EQ(s.elbNotch, step.brake);
    EXPECT_FALSE(s.powerDelayPending);
    EXPECT_FALSE(s.brakeDelayPending);
  }
}

TEST(HandleKeys, OneHandleLeverWithHoldPosition) {
  test::HandleRig rig(test::oneHandleWithHold());
  EXPECT_EQ(rig.state().brakeNotch, -8);
  EXPECT_EQ(rig.shown().brakeText, "非常");
  EXPECT_EQ(rig.shown().powerText, "切");
  runSteps(rig, {
                    {"z", 0, -7, false, "B7", "切"},
                    {"zzzzzz", 0, -1, false, "B1", "切"},
                    // From B1 the lever lands in hold, then in release, then in P1.
                    {"z", 0, 0, true, "抑速", "切"},
                    {"z", 0, 0, false, "ブレーキ緩め", "切"},
                    {"z", 1, 0, false, "ブレーキ緩め", "P1"},
                    {"zzzz", 4, 0, false, "ブレーキ緩め", "P4"},
                    {"a", 3, 0, false, "ブレーキ緩め", "P3"},
                    // '2' lowers power while the brake is released.
                    {"2", 2, 0, false, "ブレーキ緩め", "P2"},
                    {"aa", 0, 0, false, "ブレーキ緩め", "切"},
                    // Release goes to hold first, hold to B1.
                    {"a", 0, 0, true, "抑速", "切"},
                    {"a", 0, -1, false, "B1", "切"},
                    {"a", 0, -2, false, "B2", "切"},
                    // Notch down stops at the last service position.
                    {"2222222222", 0, -7, false, "B7", "切"},
                    {"0", 0, -8, false, "非常", "切"},
                    {"5", 0, 0, false, "ブレーキ緩め", "切"},
                    // All off releases the brake past the hold position.
                    {"8", 1, 0, false, "ブレーキ緩め", "P1"},
                    {"q", 0, -8, false, "非常", "切"},
                    // The two-handle keys do nothing on a one-handle lever.
                    {",./", 0, -8, false, "非常", "切"},
                });
}

TEST(HandleKeys, NotchUpFromABrakeReleasesWithoutRaisingPower) {
  VehicleParams vehicle = test::oneHandleWithHold();
  vehicle.holdPositionFitted = 0;
  test::HandleRig rig(vehicle);
  runSteps(rig, {
                    {"zzzzzzz", 0, -1, false, "B1", "切"},
                    {"z", 0, 0, false, "ブレーキ緩め", "切"},
                    {"z", 1, 0, false, "ブレーキ緩め", "P1"},
                    {"aa", 0, -1, false, "B1", "切"},
                });
}

TEST(HandleKeys, TwoHandlesWithTwoPowerModes) {
  test::HandleRig rig(test::twoHandles());
  EXPECT_EQ(rig.shown().modeText, "直列");
  runSteps(rig, {
                    {",", 0, -4, false, "B4", "切"},
                    {",,,,", 0, 0, false, "ブレーキ緩め", "切"},
                    {",", 0, 0, false, "ブレーキ緩め", "切"},
                    {".", 0, -1, false, "B1", "切"},
                    // Power rises with the brake applied, up to the last series notch.
                    {"z", 1, -1, false, "B1", "S1"},
                    {"zzz", 3, -1, false, "B1", "S3"},
                    // The brake applies with power on.
                    {".", 3, -2, false, "B2", "S3"},
                    // No power mode change with power on.
                    {"9", 3, -2, false, "B2", "S3"},
                    {"aaa", 0, -2, false, "B2", "切"},
                    {",,", 0, 0, false, "ブレーキ緩め", "切"},
                    // Parallel: its notches start at row 3 and count from 1.
                    {"9z", 4, 0, false, "ブレーキ緩め", "P1"},
                    {"zzz", 6, 0, false, "ブレーキ緩め", "P3"},
                    {"a", 5, 0, false, "ブレーキ緩め", "P2"},
                    {"aa", 0, 0, false, "ブレーキ緩め", "切"},
                    {"w", 0, 0, false, "ブレーキ緩め", "切"},
                    {"z", 1, 0, false, "ブレーキ緩め", "S1"},
                    // The one-handle keys move both handles as one lever.
                    {"5", 0, 0, false, "ブレーキ緩め", "切"},
                    {"2", 0, -1, false, "B1", "切"},
                    {"8", 0, 0, false, "ブレーキ緩め", "切"},
                    {"8", 1, 0, false, "ブレーキ緩め", "S1"},
                    {"2", 0, 0, false, "ブレーキ緩め", "切"},
                    {"z/", 1, -5, false, "非常", "S1"},
                    {"q", 1, -5, false, "非常", "S1"},
                    {"0", 0, -5, false, "非常", "切"},
                });
  EXPECT_EQ(rig.shown().modeText, "直列");
}

TEST(HandleKeys, TwoHandlesWithHoldPosition) {
  VehicleParams vehicle = test::twoHandles();
  vehicle.holdPositionFitted = 1;
  test::HandleRig rig(vehicle);
  runSteps(rig, {
                    {",,,,", 0, -1, false, "B1", "切"},
                    // The brake handle releases from B1 into hold, then out of it.
                    {",", 0, 0, true, "抑速", "切"},
                    {",", 0, 0, false, "ブレーキ緩め", "切"},
                    {".", 0, 0, true, "抑速", "切"},
                    {".", 0, -1, false, "B1", "切"},
                    {".", 0, -2, false, "B2", "切"},
                    {",,", 0, 0, true, "抑速", "切"},
                    // Power in hold; the brake handle leaves hold for B1 with power on.
                    {"z", 1, 0, true, "抑速", "S1"},
                    {".", 1, -1, false, "B1", "S1"},
                    {".", 1, -2, false, "B2", "S1"},
                    // '8' moves nothing while both handles are off their zero.
                    {"8", 1, -2, false, "B2", "S1"},
                    // '2' returns power from the first notch, braking or not, then brakes.
                    {"2", 0, -2, false, "B2", "切"},
                    {"2", 0, -3, false, "B3", "切"},
                    {"8", 0, -2, false, "B2", "切"},
                    {"5", 0, 0, false, "ブレーキ緩め", "切"},
                });
}

TEST(HandleKeys, PowerModeKeysShowTheModeLabel) {
  test::HandleRig rig(test::twoHandles());
  rig.type("9");
  EXPECT_EQ(rig.state().powerMode, 1);
  EXPECT_EQ(rig.shown().modeText, "並列");
  rig.type("w");
  EXPECT_EQ(rig.state().powerMode, 0);
  EXPECT_EQ(rig.shown().modeText, "直列");
  // With one mode the mode stays 0.
  test::HandleRig single(test::oneHandleWithHold());
  single.type("9w");
  EXPECT_EQ(single.state().powerMode, 0);
  EXPECT_EQ(single.shown().modeText, "力行");
}

TEST(HandleKeys, AutomaticAirBrakeHasNamedPositions) {
  test::HandleRig rig(test::automaticAirBrake());
  EXPECT_EQ(rig.state().brakeStepCount, 4);
  runSteps(rig, {
                    {"z", 0, -3, false, "重なり前", "切"},
                    {"z", 0, -2, false, "重なり", "切"},
                    {"z", 0, -1, false, "保ち", "切"},
                    {"z", 0, 0, false, "ブレーキ緩め", "切"},
                    {"aaa", 0, -3, false, "重なり前", "切"},
                    {"a", 0, -3, false, "重なり前", "切"},
                    {"q", 0, -4, false, "非常", "切"},
                });
}

TEST(HandleKeys, EveryHandleMoveRaisesItsPendingFlags) {
  struct Case {
    const char* key;
    bool power;
    bool brake;
  };
  for (const Case& c : {Case{"z", true, false}, Case{"a", true, false}, Case{",", false, true},
                        Case{".", false, true}, Case{"/", false, true}, Case{"8", true, true},
                        Case{"2", true, true}, Case{"5", true, true}, Case{"0", true, true}}) {
    SCOPED_TRACE(c.key);
    test::HandleRig rig(test::twoHandles());
    DriveState& s = rig.state();
    s.brakeDelayPending = s.sapDelayPending = s.eBrakeDelayPending = s.powerDelayPending = false;
    rig.type(c.key);
    EXPECT_EQ(s.powerDelayPending, c.power);
    EXPECT_EQ(s.brakeDelayPending, c.brake);
    EXPECT_EQ(s.sapDelayPending, c.brake);
    EXPECT_EQ(s.eBrakeDelayPending, c.brake);
  }
}

TEST(HandleKeys, ReverserOnlyAtAStandstillOrACrawl) {
  test::HandleRig rig(test::twoHandles());
  DriveState& s = rig.state();
  EXPECT_EQ(rig.shown().reverserText, "前進");
  EXPECT_TRUE(s.lampFwdVisible);
  rig.type("b");
  EXPECT_EQ(s.reverser, -1);
  EXPECT_EQ(rig.shown().reverserText, "後進");
  EXPECT_TRUE(s.lampBckVisible);
  EXPECT_FALSE(s.lampFwdVisible);
  s.speed = 1.0L;
  rig.type("n");
  EXPECT_EQ(s.reverser, 0);
  EXPECT_EQ(rig.shown().reverserText, "中立");
  EXPECT_FALSE(s.lampBckVisible);
  s.speed = -1.01L;
  rig.type("f");
  EXPECT_EQ(s.reverser, 0);
  s.speed = 1.01L;
  rig.type("f");
  EXPECT_EQ(s.reverser, 0);
}

}  // namespace
}  // namespace kestro
