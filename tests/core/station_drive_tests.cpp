// Scripted drives through kestro-tool drive on the fixture lines of tests/fixtures/stations,
// checked tick by tick against the station and speed-check rules applied to the traced
// state. One frame of these lines is 33.333 cm; the vehicle has two handles and 8 brake
// positions, ATS-S with a 5 s warning time and a top speed of 40 km/h. Environment sound
// 0 lasts 1 s, the arrival sound (1) 3 s and the departure sound (2) 5 s.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/limit_lookahead.h"
#include "data/rounding.h"
#include "scratch_dir.h"
#include "tool_drive.h"
#include "wave_writer.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

using test::Trace;

constexpr const char* kFields =
    "speed,position,clockTicks,targetStation,stopDistance,doorsOpen,doorCommand,doorPilotLamp,"
    "dwellStartClock,lastDepartedStation,stationText,departedStationText,nextStopText,"
    "closeRequested,driveEndRequested,atsAlarm,atsAlarmTicks,safetyEmergency,limitNoticeSpeed,"
    "limitNoticeDistance";

// Releases the brake from emergency at 100 ms and sets full power at 200 ms.
constexpr const char* kReleaseAndPower =
    "100 ,\n100 ,\n100 ,\n100 ,\n100 ,\n100 ,\n100 ,\n100 ,\n"
    "200 z\n200 z\n200 z\n200 z\n";
// ... then at 30 s power off and the highest service brake, to stop at about 36100 cm.
const std::string kRunAndStop = std::string(kReleaseAndPower) +
                                "30000 a\n30000 a\n30000 a\n30000 a\n"
                                "30000 .\n30000 .\n30000 .\n30000 .\n30000 .\n30000 .\n30000 .\n";

class StationDrive : public testing::Test {
 protected:
  StationDrive() {
    test::copySettingsFixtures(dir_.path());
    test::copyFixtureFolder("stations", dir_.path());
    test::writeWave(dir_.path() / "sound" / "start.wav", 8000);
    test::writeWave(dir_.path() / "sound" / "arrive.wav", 3 * 8000);
    test::writeWave(dir_.path() / "sound" / "depart.wav", 5 * 8000);
  }

  Trace drive(const std::string& line, const std::string& script, int seconds) {
    const fs::path scriptFile = dir_.write("script.txt", script);
    const fs::path traceFile = dir_.path() / "trace.csv";
    run_ = test::runToolDrive({"--base", dir_.path().string(), "--vehicle",
                               (dir_.path() / "train.dat").string(), "--line", line, "--script",
                               scriptFile.string(), "--seconds", std::to_string(seconds), "--trace",
                               traceFile.string(), "--fields", kFields});
    EXPECT_EQ(run_.exitCode, 0) << run_.err;
    return Trace(traceFile);
  }

  test::ScratchDir dir_{"stations"};
  test::ToolRun run_;
};

// From the first station (a stop without doors) through a passing point to a stop whose
// window is 30000 to 70000 cm and whose departure time is 759000 (07:01:40).
TEST_F(StationDrive, AStopWithDoorsAtStandstillAndDepartureByTheTimetable) {
  const Trace t = drive("stations_line.dat", kRunAndStop, 120);
  ASSERT_EQ(t.size(), 1200u);

  // The first station departs as soon as its stop is registered: the target skips the
  // passing point.
  EXPECT_EQ(t.integer(0, "targetStation"), 0);
  const std::size_t leftFirst =
      t.first([&](std::size_t r) { return t.integer(r, "targetStation") != 0; });
  ASSERT_LT(leftFirst, t.size());
  EXPECT_EQ(t.integer(leftFirst, "targetStation"), 2);

  // The passing point: no stop target, no present-station text.
  std::size_t inPassWindow = 0;
  for (std::size_t r = 0; r < t.size(); ++r) {
    const long double x = t.at(r, "position");
    if (x > 1100 && x < 19500) {
      ASSERT_EQ(t.text(r, "stationText"), "次は 通過駅 通過") << r;
    }
    if (x >= 19500 && x <= 20500) {
      ++inPassWindow;
      ASSERT_EQ(t.integer(r, "targetStation"), 2) << r;
      ASSERT_EQ(t.text(r, "stationText"), "次は 通過駅 通過") << r;
    }
    if (x > 20500 && x < 30000) {
      ASSERT_EQ(t.text(r, "stationText"), "次は 中駅 停車") << r;
    }
  }
  EXPECT_GT(inPassWindow, 5u) << "the train ran through the passing point";

  // The doors open at the first tick in the window at which |speed| < 0.1 km/h.
  const std::size_t opened = t.first([&](std::size_t r) { return t.flag(r, "doorsOpen"); });
  ASSERT_LT(opened, t.size());
  for (std::size_t r = 0; r < opened; ++r) {
    const long double x = t.at(r, "position");
    if (x >= 30000 && x <= 70000) {
      ASSERT_GE(std::fabs(t.at(r, "speed")), 0.1L) << r;
    }
  }
  EXPECT_LT(std::fabs(t.at(opened, "speed")), 0.1L);
  EXPECT_GE(t.at(opened, "position"), 30000);
  EXPECT_TRUE(t.flag(opened, "doorCommand"));
  EXPECT_FALSE(t.flag(opened, "doorPilotLamp"));
  EXPECT_EQ(t.text(opened, "stationText"), "ただいま 中駅");
  const int arrival = t.integer(opened, "clockTicks");
  EXPECT_EQ(t.integer(opened, "dwellStartClock"), arrival);
  EXPECT_LT(arrival, 759000 - 150 - 90) << "arrived early enough for the timetable to rule";

  // The departure sound starts 5 s before the departure time: the first tick with
  // clockTicks > 758850 chooses the last station as the target.
  const std::size_t departed =
      t.first([&](std::size_t r) { return t.integer(r, "targetStation") == 3; }, opened);
  ASSERT_LT(departed, t.size());
  EXPECT_GT(t.integer(departed, "clockTicks"), 758850);
  EXPECT_LE(t.integer(departed - 1, "clockTicks"), 758850);
  EXPECT_EQ(t.integer(departed, "dwellStartClock"), t.integer(departed, "clockTicks"));
  EXPECT_EQ(t.text(departed, "departedStationText"), "中駅");
  EXPECT_EQ(t.text(departed, "nextStopText"), "終駅");
  // The fast step measures the distance to the new target, after the tick.
  EXPECT_EQ(t.at(departed, "stopDistance"), t.at(departed - 1, "stopDistance"));
  EXPECT_NEAR(static_cast<double>(t.at(departed + 1, "stopDistance")),
              static_cast<double>(200000 - t.at(departed + 1, "position")), 1e-4);
  for (std::size_t r = opened; r < departed; ++r)
    ASSERT_TRUE(t.flag(r, "doorsOpen")) << r;

  // The doors close once the departure time has passed and the departure sound has had
  // its 5 s; closing completes at the next tick (the tool's drive is silent).
  const int begun = t.integer(departed, "clockTicks");
  const std::size_t closing =
      t.first([&](std::size_t r) { return !t.flag(r, "doorCommand"); }, departed);
  ASSERT_LT(closing + 1, t.size());
  const auto due = [&](std::size_t r) {
    return t.integer(r, "clockTicks") > 759000 && t.integer(r, "clockTicks") - begun > 150;
  };
  EXPECT_TRUE(due(closing));
  EXPECT_FALSE(due(closing - 1));
  EXPECT_TRUE(t.flag(closing, "doorsOpen"));
  EXPECT_FALSE(t.flag(closing + 1, "doorsOpen"));
  EXPECT_TRUE(t.flag(closing + 1, "doorPilotLamp"));
  EXPECT_EQ(t.integer(closing, "lastDepartedStation"), 0);
  EXPECT_EQ(t.integer(closing + 1, "lastDepartedStation"), 1);
  for (std::size_t r = 0; r < t.size(); ++r)
    ASSERT_FALSE(t.flag(r, "closeRequested")) << r;
}

// The last station: standing there with the doors open, the drive ends (the tool's drive
// is silent, so the arrival sound is over at once), on time and when arriving late.
class EndOfLineDrive : public StationDrive, public testing::WithParamInterface<const char*> {};

TEST_P(EndOfLineDrive, TheDriveEndsAtTheLastStation) {
  const Trace t = drive(GetParam(), kRunAndStop, 120);
  ASSERT_GT(t.size(), 0u);
  ASSERT_LT(t.size(), 1200u) << "the drive ended before its 120 s";
  EXPECT_EQ(run_.out.substr(0, 6), "drove ");
  const std::size_t last = t.size() - 1;
  EXPECT_TRUE(t.flag(last, "closeRequested"));
  EXPECT_TRUE(t.flag(last, "driveEndRequested"));
  EXPECT_TRUE(t.flag(last, "doorsOpen"));
  EXPECT_EQ(roundEven(t.at(last, "speed")), 0);
  EXPECT_GE(t.at(last, "position"), 30000);
  EXPECT_EQ(t.integer(last, "targetStation"), 1);
  for (std::size_t r = 0; r < last; ++r)
    ASSERT_FALSE(t.flag(r, "closeRequested")) << r;
}

INSTANTIATE_TEST_SUITE_P(StationDrive, EndOfLineDrive,
                         testing::Values("end_on_time_line.dat", "end_late_line.dat"));

// Under full power: a 45 km/h check at 20000 cm passed below its speed, a 25 km/h limit
// at 40000 cm with its notice, and a 25 km/h check at 50000 cm passed at 40 km/h.
TEST_F(StationDrive, SpeedChecksPassedAndFailed) {
  const Trace t = drive("check_line.dat", kReleaseAndPower, 80);
  const std::size_t failed = t.first([&](std::size_t r) { return t.at(r, "position") > 50000; });
  ASSERT_LT(failed + 1, t.size());
  const std::size_t atFirstCheck =
      t.first([&](std::size_t r) { return t.at(r, "position") > 20000; });
  EXPECT_LT(t.at(atFirstCheck, "speed"), 45);
  for (std::size_t r = 0; r < failed; ++r) {
    ASSERT_FALSE(t.flag(r, "atsAlarm")) << r;
    ASSERT_FALSE(t.flag(r, "safetyEmergency")) << r;
  }
  // The alarm as if its warning time had run out; ATS-S brakes at the next tick.
  EXPECT_GT(t.at(failed, "speed"), 25);
  EXPECT_TRUE(t.flag(failed, "atsAlarm"));
  EXPECT_EQ(t.integer(failed, "atsAlarmTicks"), 50);
  EXPECT_FALSE(t.flag(failed, "safetyEmergency"));
  EXPECT_TRUE(t.flag(failed + 1, "safetyEmergency"));

  // The limit notice of every tick from the traced speed and position.
  std::size_t noticed = 0;
  for (std::size_t r = 0; r < t.size(); ++r) {
    const long double position = t.at(r, "position");
    int speed = 999;
    int metres = 999;
    if (position < 40000) {
      const std::int64_t distance = roundEven(40000 - position);
      if (distance < neededBrakingDistance(25, t.at(r, "speed"))) {
        speed = 25;
        metres = static_cast<int>(roundEven(static_cast<long double>(distance) / 100));
        ++noticed;
      }
    }
    ASSERT_EQ(t.integer(r, "limitNoticeSpeed"), speed) << r;
    ASSERT_EQ(t.integer(r, "limitNoticeDistance"), metres) << r;
  }
  EXPECT_GT(noticed, 10u);
}

}  // namespace
}  // namespace kestro
