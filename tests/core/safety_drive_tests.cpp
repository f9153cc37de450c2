// Scripted drives of the safety devices, checked tick by tick against their rules
// applied to the traced state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "data/rounding.h"
#include "safety_drive.h"

namespace kestro {
namespace {

using test::kReleaseAndPower;
using test::SafetyDrive;
using test::Trace;

// The drive starts on the warning beacon of a signal at stop (frame 300): the bell
// rings at the first tick with the handle out of emergency, and without confirmation
// the emergency brake applies at the 10 x 5 + 1 = 51st tick of the alarm, at 5100 ms.
TEST_F(SafetyDrive, AtsSWarningNotConfirmedBrakesAtTheFifthyFirstTick) {
  const Trace t = drive("ats_s_train.dat", "ats_s_line.dat", kReleaseAndPower, 20);
  ASSERT_EQ(t.size(), 200u);
  EXPECT_TRUE(t.flag(0, "atsAlarm"));  // tick 1, 100 ms
  EXPECT_TRUE(t.flag(0, "atsAlarmLamp"));
  EXPECT_FALSE(t.flag(0, "atsNormalLamp"));
  for (std::size_t row = 0; row < 50; ++row) {
    EXPECT_EQ(t.integer(row, "atsAlarmTicks"), static_cast<int>(row) + 1) << row;
    // The stop expected at the beacon lasts for the tick that set it: the speed checks
    // at the end of each tick give the target speed back.
    EXPECT_EQ(t.integer(row, "atsTargetSpeed"), 999) << row;
    EXPECT_FALSE(t.flag(row, "safetyEmergency")) << row;
  }
  const std::size_t braked = 50;  // the tick at 5100 ms
  EXPECT_TRUE(t.flag(braked, "safetyEmergency"));
  EXPECT_EQ(t.integer(braked, "atsAlarmTicks"), 0);
  EXPECT_EQ(t.integer(braked, "activePowerNotch"), 0);
  // The fast steps after it take the emergency position into effect; the driver's
  // handles stay where he left them.
  EXPECT_EQ(t.integer(braked + 1, "activeBrakeNotch"), -8);
  for (std::size_t row = braked; row < t.size(); ++row) {
    ASSERT_TRUE(t.flag(row, "safetyEmergency")) << row;
    ASSERT_EQ(t.integer(row, "brakeNotch"), 0) << row;
    ASSERT_EQ(t.integer(row, "powerNotch"), 4) << row;
  }
  // The train stands, or is brought to a stand, well before the signal.
  EXPECT_EQ(t.at(t.size() - 1, "speed"), 0);
  EXPECT_LT(t.integer(t.size() - 1, "videoFrame"), 850 - 15);
}

// A 30 km/h limit supervised by ATS-P at frame 3000 (100000 cm): target 40 km/h. The
// service brake applies at the first tick whose speed exceeds the pattern towards it
// and holds until a tick whose speed rounds more than 10 km/h below the target of that
// tick (the limit's 40 km/h, or the working speed less 5 once the limit is behind);
// each time the brake in effect follows at the next fast step.
TEST_F(SafetyDrive, AtspPatternBrakeAndItsRelease) {
  const Trace t = drive("atsp_train.dat", "atsp_line.dat", kReleaseAndPower, 90);
  const std::size_t braked = t.firstSet("safetyServiceBrake");
  ASSERT_LT(braked, t.size()) << "no pattern brake";
  ASSERT_GT(braked, 0u);
  for (std::size_t row : {braked - 1, braked}) {
    const long double distance = 100000 - t.at(row, "position");
    ASSERT_GT(distance, 1000) << row;
    ASSERT_LT(distance, 60000) << row;
    EXPECT_EQ(t.integer(row, "atspTarget"), 40) << row;
    EXPECT_NEAR(static_cast<double>(t.at(row, "atspDistance")), static_cast<double>(distance), 1e-4)
        << row;
    // a = 0.8 x 4.0; the pattern reaches the target 10 m before the limit.
    const std::int64_t pattern =
        roundEven(std::sqrt(1600 + 7.2L * 3.2L * (distance / 100 - 10)) - 4);
    EXPECT_EQ(t.integer(row, "atspTop"), pattern) << row;
  }
  EXPECT_LE(t.at(braked - 1, "speed"), t.at(braked - 1, "atspTop"));
  EXPECT_GT(t.at(braked, "speed"), t.at(braked, "atspTop"));
  EXPECT_EQ(t.integer(braked, "atspState"), 2);
  EXPECT_TRUE(t.flag(braked, "atspBrakeLamp"));
  EXPECT_EQ(t.integer(braked - 1, "atspState"), 1) << "the warning pattern came first";
  EXPECT_TRUE(t.flag(braked - 1, "atspPatternLamp"));
  EXPECT_EQ(t.integer(braked + 1, "activeBrakeNotch"), -7);

  std::size_t released = braked;
  while (released < t.size() && t.flag(released, "safetyServiceBrake")) {
    ASSERT_EQ(t.integer(released, "atspState"), 2) << released;
    ++released;
  }
  ASSERT_LT(released, t.size()) << "the brake was never released";
  const int target = t.integer(released, "atspTarget");
  EXPECT_GE(target, 15);
  EXPECT_LT(roundEven(t.at(released, "speed")), target - 10);
  EXPECT_GE(roundEven(t.at(released - 1, "speed")), t.integer(released - 1, "atspTarget") - 10);
  EXPECT_EQ(t.integer(released, "atspState"), 0);
  EXPECT_FALSE(t.flag(released, "atspPatternLamp"));
  EXPECT_FALSE(t.flag(released, "atspBrakeLamp"));
  EXPECT_EQ(t.integer(released + 1, "activeBrakeNotch"), 0) << "back to the driver's handle";
  for (std::size_t row = 0; row < t.size(); ++row)
    ASSERT_EQ(t.integer(row, "brakeNotch"), 0) << row;
}

// The vigilance device counts the ticks the train runs faster than 1 km/h after the
// driver's last key (200 ms): the buzzer lamp from the 601st, the emergency brake at
// the 651st.
TEST_F(SafetyDrive, VigilanceDeviceBrakesSixtyFiveSecondsAfterTheLastKey) {
  const Trace t = drive("vigilance_train.dat", "plain_line.dat", kReleaseAndPower, 90);
  int running = 0;
  std::size_t braked = t.size();
  for (std::size_t row = 1; row < t.size() && braked == t.size(); ++row) {
    if (t.at(row, "speed") > 1)
      ++running;
    if (running == 651) {
      braked = row;
      break;
    }
    ASSERT_EQ(t.integer(row, "vigilanceTicks"), running) << row;
    ASSERT_EQ(t.flag(row, "vigilanceLamp"), running >= 601) << row;
    ASSERT_FALSE(t.flag(row, "safetyEmergency")) << row;
  }
  ASSERT_LT(braked, t.size()) << "the train did not run 65 s";
  EXPECT_TRUE(t.flag(braked, "safetyEmergency"));
  EXPECT_EQ(t.integer(braked, "vigilanceTicks"), 0);
  EXPECT_TRUE(t.flag(braked, "vigilanceLamp"));
  EXPECT_EQ(t.integer(braked + 1, "activeBrakeNotch"), -8);
}

// Up a 30 permil rise under power for 40 s, then power off: the train stops and rolls
// back with the reverser forward and the brake released; at the first tick slower than
// -5 km/h the emergency brake applies and slows it.
TEST_F(SafetyDrive, RollBackProtection) {
  const std::string script = std::string(kReleaseAndPower) + "40000 a\n40000 a\n40000 a\n40000 a\n";
  const Trace t = drive("rollback_train.dat", "rising_line.dat", script, 90);
  const std::size_t braked = t.firstSet("safetyEmergency");
  ASSERT_LT(braked, t.size()) << "no roll-back brake";
  EXPECT_LT(t.at(braked, "speed"), -5);
  for (std::size_t row = 0; row < braked; ++row)
    ASSERT_GE(t.at(row, "speed"), -5) << row;
  EXPECT_EQ(t.integer(braked + 1, "activeBrakeNotch"), -8);
  EXPECT_GT(t.at(t.size() - 1, "speed"), t.at(braked, "speed"));
  for (std::size_t row = braked; row < t.size(); ++row) {
    ASSERT_TRUE(t.flag(row, "safetyEmergency")) << row;
    ASSERT_EQ(t.integer(row, "brakeNotch"), 0) << row;
  }
}

}  // namespace
}  // namespace kestro
