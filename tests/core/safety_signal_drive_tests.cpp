// Scripted drives past signals: the train must run along the video for the signals in
// view and their beacons.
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

// Confirmed within the time, with the brake in a service position, the bell becomes the
// chime and no emergency brake follows; the stop beacon of the signal, reached later
// under power, brakes in emergency at once.
TEST_F(SafetyDrive, AtsSConfirmedInTimeBrakesOnlyAtTheStopBeacon) {
  const std::string script =
      "100 ,\n100 ,\n100 ,\n100 ,\n100 ,\n100 ,\n100 ,\n"  // to B1
      "1000 space\n"
      "2000 ,\n2000 z\n2000 z\n2000 z\n2000 z\n";
  const Trace t = drive("ats_s_train.dat", "ats_s_line.dat", script, 60);
  EXPECT_TRUE(t.flag(0, "atsAlarm"));
  const std::size_t confirmed = 9;  // 1000 ms
  EXPECT_FALSE(t.flag(confirmed, "atsAlarm"));
  EXPECT_TRUE(t.flag(confirmed, "atsNormalLamp"));
  EXPECT_FALSE(t.flag(confirmed, "atsAlarmLamp"));
  const std::size_t braked = t.firstSet("safetyEmergency");
  ASSERT_LT(braked, t.size()) << "the stop beacon was never reached";
  EXPECT_GT(braked, 51u);
  // The first tick within 15 frames of the stop beacon at 850.
  EXPECT_GT(t.integer(braked, "videoFrame"), 850 - 15);
  EXPECT_LE(t.integer(braked - 1, "videoFrame"), 850 - 15);
  EXPECT_TRUE(t.flag(braked, "atsAlarm"));
  for (std::size_t row = confirmed; row < braked; ++row)
    ASSERT_FALSE(t.flag(row, "atsAlarm")) << row;
}

// ATC: the 45 km/h step (image 24) is met at 40 km/h; at the 25 km/h step (image 23,
// from frame 800) the service brake applies at once and releases at the first tick at
// or below 24.6 km/h.
TEST_F(SafetyDrive, AtcStepDown) {
  const Trace t = drive("atc_train.dat", "atc_line.dat", kReleaseAndPower, 60);
  const std::size_t braked = t.firstSet("safetyServiceBrake");
  ASSERT_LT(braked, t.size()) << "no ATC brake";
  for (std::size_t row = 0; row < braked; ++row) {
    ASSERT_EQ(t.integer(row, "signalImage"), 24) << row;
    ASSERT_LE(t.at(row, "speed"), 44.6L) << row;
  }
  EXPECT_EQ(t.integer(braked, "signalImage"), 23);
  EXPECT_GE(t.integer(braked, "videoFrame"), 800);
  EXPECT_LT(t.integer(braked - 1, "videoFrame"), 800);
  EXPECT_GT(t.at(braked, "speed"), 24.6L);
  EXPECT_TRUE(t.flag(braked, "atcBraking"));
  EXPECT_FALSE(t.flag(braked, "safetyEmergency"));
  EXPECT_EQ(t.integer(braked + 1, "activeBrakeNotch"), -7);

  std::size_t released = braked;
  while (released < t.size() && t.flag(released, "safetyServiceBrake"))
    ++released;
  ASSERT_LT(released, t.size());
  EXPECT_LE(t.at(released, "speed"), 24.6L);
  EXPECT_GT(t.at(released - 1, "speed"), 24.6L);
  EXPECT_FALSE(t.flag(released, "atcBraking"));
  EXPECT_EQ(t.integer(released + 1, "activeBrakeNotch"), 0);
}

}  // namespace
}  // namespace kestro
