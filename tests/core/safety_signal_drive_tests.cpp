// Scripted drives past signals, and signals clearing behind the preceding train.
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

// Automatic signals of type 6 at frames 1000, 2000 .. 6000 behind a preceding train that
// stands at 1200 and leaves at 756300 (10 s into the drive). The signal in view from the
// start, at 1000, shows stop (image 21) while the train is in its block and one step
// more for every block the train has cleared: 22, 23, 24, then clear (25).
TEST_F(SafetyDrive, SignalsClearBlockByBlockBehindThePrecedingTrain) {
  const Trace t = drive("atsp_train.dat", "block_line.dat", "", 80);
  ASSERT_EQ(t.size(), 800u);
  EXPECT_EQ(t.integer(0, "precedingTrainFrame"), 1200);
  for (std::size_t row = 0; row < t.size(); ++row) {
    const int frame = t.integer(row, "precedingTrainFrame");
    if (t.integer(row, "clockTicks") <= 756300) {
      ASSERT_EQ(frame, 1200) << row;
    }
    const int expected = frame <= 2000   ? 21
                         : frame <= 3000 ? 22
                         : frame <= 4000 ? 23
                         : frame <= 5000 ? 24
                                         : 25;
    ASSERT_EQ(t.integer(row, "signalImage"), expected) << row << " at " << frame;
  }
  EXPECT_GT(t.integer(t.size() - 1, "precedingTrainFrame"), 5000);
}

}  // namespace
}  // namespace kestro
