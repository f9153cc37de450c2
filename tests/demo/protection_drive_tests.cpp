// Every train on a line of its own kind of service meets work for its protection: a
// drive that obeys stops in the stopping window without the protection acting (and at
// the terminus the drive ends there), a drive that ignores it is braked by the train's
// own device, and no train runs off the end of the track.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "json_value.h"
#include "line_layout.h"
#include "recording_run.h"
#include "run_tool.h"
#include "scratch_dir.h"
#include "tool_drive.h"

namespace kestro::demo {
namespace {

const std::filesystem::path kDemo = KESTRO_DEMO_DATA_DIR;

// A driver who works the handles by the clock, keys in ms of drive time: reverser
// forward, brakes released, on a one-man line the doors closed; power notches one by
// one from powerAt, all off at coastAt, brake notches one by one from brakeAt, one brake
// notch less at easeAt (0: never). jumps moves the train on by 1000 frames each before
// it starts (Shift+F8), to drive into the terminus. A horn every 20 s keeps the vigilance
// device quiet.
struct Driver {
  int powerNotches = 0;
  int coastAt = 0;
  int brakeAt = 0;
  int brakeNotches = 0;
  int easeAt = 0;
  int jumps = 0;
  bool oneMan = false;
  int doorsOpenAt = 0;  // one-man: the driver opens the doors (0: never)
  bool horn = true;

  std::string script() const {
    std::vector<std::pair<int, std::string>> keys{{1000, "f"}};
    for (int k = 0; k < 10; ++k)
      keys.emplace_back(1200 + 100 * k, ",");
    if (oneMan)
      keys.emplace_back(7000, "d");
    for (int k = 0; k < jumps; ++k)
      keys.emplace_back(15000 + 100 * k, "Shift+F8");
    const int powerAt = jumps > 0 ? 17000 : 9000;
    for (int k = 0; k < powerNotches; ++k)
      keys.emplace_back(powerAt + 200 * k, "8");
    if (coastAt > 0)
      keys.emplace_back(coastAt, "5");
    for (int k = 0; k < brakeNotches; ++k)
      keys.emplace_back(brakeAt + 150 * k, "2");
    if (easeAt > 0)
      keys.emplace_back(easeAt, "8");
    if (doorsOpenAt > 0)
      keys.emplace_back(doorsOpenAt, "d");
    if (horn)
      for (int t = 20050; t < 300000; t += 20000)
        keys.emplace_back(t, "6");
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::ostringstream text;
    for (const auto& [ms, key] : keys)
      text << ms << " " << key << "\n";
    return text.str();
  }
};

// Full power from the start, never a brake.
Driver fullPower(int jumps = 0) {
  Driver d;
  d.powerNotches = 14;  // enough for every handle, through the one-handle brake steps
  d.jumps = jumps;
  d.oneMan = true;  // 'd' does nothing on a line with a conductor
  return d;
}

// Enough 1000-frame jumps to stand some 700 m before the terminus.
constexpr int kJumpsToTheTerminus = 8;

const char* const kFields =
    "speed,position,videoFrame,safetyEmergency,safetyServiceBrake,atcBraking,atspState,atsAlarm,"
    "vigilanceLamp,precedingTrainFrame,closeRequested";

class ProtectionDrives : public ::testing::Test {
 protected:
  test::Trace drive(const std::string& vehicle, const std::string& line, const Driver& driver,
                    int seconds) {
    const std::filesystem::path script = scratch_.write("script.txt", driver.script());
    const std::filesystem::path trace = scratch_.path() / "trace.csv";
    const test::ToolRun run =
        test::runTool({"drive", "--base", kDemo.string(), "--vehicle", (kDemo / vehicle).string(),
                       "--line", line, "--script", script.string(), "--seconds",
                       std::to_string(seconds), "--trace", trace.string(), "--fields", kFields},
                      {{"KESTRO_SETTINGS_FILE", (scratch_.path() / "user.ini").string()}});
    EXPECT_EQ(run.exitCode, 0) << vehicle << " on " << line << ": " << run.err;
    return test::Trace(trace);
  }
  // Stop point and half window of a station, cm.
  std::pair<double, double> stopWindow(const std::string& line, int station) {
    const test::ToolRun run =
        test::runTool({"load", "--base", kDemo.string(), "--line", line},
                      {{"KESTRO_SETTINGS_FILE", (scratch_.path() / "user.ini").string()}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const test::JsonValue s =
        test::parseJson(run.out).at("line").at("stations." + std::to_string(station));
    return {std::stod(s.at("stopPointDistance").text), std::stod(s.at("stopTolerance").text)};
  }

  test::ScratchDir scratch_{"protection"};
};

bool protectionActed(const test::Trace& t, std::size_t row) {
  return t.flag(row, "safetyEmergency") || t.flag(row, "safetyServiceBrake") ||
         t.flag(row, "atcBraking") || t.integer(row, "atspState") >= 2 || t.flag(row, "atsAlarm");
}

struct ObeyingDrive {
  const char* vehicle;
  const char* line;
  int station;
  Driver driver;
  int seconds;
};

// The handle times were found by trying: each stops within a few decimetres of the
// stop point, keeping to the line's speeds and the protection's steps and patterns.
TEST_F(ProtectionDrives, ADriveThatObeysStopsInTheWindowAndAtTheTerminusEndsTheDrive) {
  const std::vector<ObeyingDrive> drives{
      {"train_KZ500.dat", "line_down_local.dat", 1, {14, 50000, 74900, 3, 124200}, 200},
      {"train_KZ700_3Cars.dat", "line_down_rapid.dat", 2, {4, 45000, 149900, 3, 179600}, 250},
      {"train_KZ103.dat", "line_down_local.dat", 1, {8, 45000, 100900, 3, 109100}, 200},
      {"train_KZ401.dat", "line_down_tr.dat", 1, {5, 45000, 142000, 3, 0, 0, true}, 220},
      {"train_KZ500.dat", "line_down_local.dat", 4, {14, 40000, 106100, 4, 0, 8}, 200},
      {"train_KZ700_3Cars.dat", "line_down_rapid.dat", 4, {4, 23500, 148700, 3, 0, 8}, 220},
      {"train_KZ103.dat", "line_down_local.dat", 4, {8, 35000, 90600, 3, 98800, 8}, 200},
      {"train_KZ401.dat", "line_down_tr.dat", 4, {5, 36000, 111600, 3, 0, 8, true, 130100}, 200},
  };
  for (const ObeyingDrive& d : drives) {
    SCOPED_TRACE(std::string(d.vehicle) + " on " + d.line + " to station " +
                 std::to_string(d.station));
    const auto [stop, tolerance] = stopWindow(d.line, d.station);
    const test::Trace t = drive(d.vehicle, d.line, d.driver, d.seconds);
    ASSERT_GT(t.size(), 100u);
    for (std::size_t row = 0; row < t.size(); ++row)
      ASSERT_FALSE(protectionActed(t, row)) << "at " << t.text(row, "ms") << " ms";
    const std::size_t last = t.size() - 1;
    EXPECT_EQ(t.at(last, "speed"), 0);
    EXPECT_NEAR(static_cast<double>(t.at(last, "position")), stop, tolerance);
    const bool terminus = d.station == 4;
    // The drive ends at the terminus: the trace stops before the time given.
    EXPECT_EQ(t.flag(last, "closeRequested"), terminus);
    EXPECT_EQ(t.size() < static_cast<std::size_t>(d.seconds) * 10, terminus);
  }
}

TEST_F(ProtectionDrives, ADriveThatIgnoresTheProtectionIsBrakedByTheTrainsDevice) {
  const LineLayout down = recordLine(Direction::Down).layout;

  {
    SCOPED_TRACE("ATS-P: the stop pattern of the second station");
    const test::Trace t = drive("train_KZ500.dat", "line_down_local.dat", fullPower(), 200);
    const std::size_t braking =
        t.first([&](std::size_t r) { return t.integer(r, "atspState") >= 2; });
    ASSERT_LT(braking, t.size());
    EXPECT_TRUE(t.flag(braking, "safetyServiceBrake"));
    const std::size_t last = t.size() - 1;
    EXPECT_EQ(t.at(last, "speed"), 0);
    // The pattern's target lies 20 m beyond the stop point.
    EXPECT_LT(t.at(last, "position"), (down.stations[1].stop + 20) * 100);
  }
  {
    SCOPED_TRACE("ATC: the cab signal steps hold the train at 75 and 60 km/h");
    const test::Trace t = drive("train_KZ700_3Cars.dat", "line_down_rapid.dat", fullPower(), 200);
    EXPECT_LT(t.firstSet("atcBraking"), t.size());
    const LimitStretch& limit = down.limits.front();
    for (std::size_t r = 0; r < t.size(); ++r) {
      EXPECT_LT(t.at(r, "speed"), 76.0) << t.text(r, "ms");
      const double metres = static_cast<double>(t.at(r, "position")) / 100;
      if (metres > limit.from + 10 && metres < limit.to) {
        EXPECT_LT(t.at(r, "speed"), 61.0) << "in the limit at " << metres << " m";
      }
    }
    EXPECT_EQ(t.firstSet("safetyEmergency"), t.size());
  }
  {
    SCOPED_TRACE("ATS-S: the signal held at stop by the preceding train");
    const test::Trace t = drive("train_KZ103.dat", "line_down_local.dat", fullPower(), 200);
    const std::size_t alarm = t.firstSet("atsAlarm");
    const std::size_t emergency = t.firstSet("safetyEmergency");
    ASSERT_LT(emergency, t.size());
    EXPECT_LE(alarm, emergency);
    EXPECT_GT(t.integer(emergency, "precedingTrainFrame"), 0);
    const std::size_t last = t.size() - 1;
    EXPECT_EQ(t.at(last, "speed"), 0);
    // Stopped behind the preceding train, which has not moved yet.
    EXPECT_LT(t.integer(last, "videoFrame"), t.integer(last, "precedingTrainFrame"));
  }
  {
    SCOPED_TRACE("ATS-S: the speed check at the start of the 60 km/h limit");
    const test::Trace t = drive("train_KZ103.dat", "line_down_tr.dat", fullPower(), 200);
    const std::size_t emergency = t.firstSet("safetyEmergency");
    ASSERT_LT(emergency, t.size());
    EXPECT_TRUE(t.flag(emergency, "atsAlarm"));
    const double metres = static_cast<double>(t.at(emergency, "position")) / 100;
    EXPECT_GT(metres, down.limits.front().from - 1);
    EXPECT_LT(metres, down.limits.front().from + 30);
    EXPECT_GT(t.at(emergency, "speed"), 65);
  }
  {
    SCOPED_TRACE("Vigilance: no handle touched after the start");
    Driver still = fullPower();
    still.powerNotches = 5;
    still.horn = false;
    const test::Trace t = drive("train_KZ401.dat", "line_down_tr.dat", still, 120);
    const std::size_t buzzer = t.firstSet("vigilanceLamp");
    const std::size_t emergency = t.firstSet("safetyEmergency");
    ASSERT_LT(emergency, t.size());
    // 60 s under way start the buzzer and 5 s later the brake applies.
    EXPECT_NEAR(static_cast<double>(emergency - buzzer), 50.0, 1.0);
    EXPECT_FALSE(t.flag(emergency, "atsAlarm"));
  }
}

// Full power from some 700 m before the terminus: whatever protection the train has
// brakes it to a stop before the buffer stop.
TEST_F(ProtectionDrives, NoTrainRunsPastTheEndOfTheTrackAtSpeed) {
  const std::vector<std::pair<const char*, const char*>> trains{
      {"train_KZ500.dat", "line_down_local.dat"},
      {"train_KZ500.dat", "line_up_rapid.dat"},
      {"train_KZ700_3Cars.dat", "line_down_rapid.dat"},
      {"train_KZ700_2Cars.dat", "line_up_local.dat"},
      {"train_KZ103.dat", "line_down_local.dat"},
      {"train_KZ103.dat", "line_up_tr_A.dat"},
      {"train_KZ401.dat", "line_down_tr.dat"},
  };
  for (const auto& [vehicle, line] : trains) {
    SCOPED_TRACE(std::string(vehicle) + " on " + line);
    const double stop = stopWindow(line, 4).first;
    const test::Trace t = drive(vehicle, line, fullPower(kJumpsToTheTerminus), 200);
    const std::size_t braked = t.first([&](std::size_t r) { return protectionActed(t, r); });
    ASSERT_LT(braked, t.size());
    EXPECT_GT(t.at(braked, "speed"), 30.0);
    EXPECT_LT(t.at(braked, "position"), stop);
    const std::size_t last = t.size() - 1;
    EXPECT_EQ(t.at(last, "speed"), 0);
    EXPECT_LT(t.at(last, "position"), stop + kBufferStopBeyond * 100);
  }
}

}  // namespace
}  // namespace kestro::demo

namespace kestro::demo {
namespace {

// A down local standing at the junction station sees the timed switch movie once: the
// counter runs while it stands, and the main video comes back at the stop point.
TEST_F(ProtectionDrives, TheJunctionStationPlaysItsPassingMovieOnceWhileTheTrainStands) {
  const Driver driver{4, 45000, 149900, 3, 179600};
  const std::filesystem::path script = scratch_.write("movie.txt", driver.script());
  const std::filesystem::path trace = scratch_.path() / "movie.csv";
  const test::ToolRun run = test::runTool(
      {"drive", "--base", kDemo.string(), "--vehicle", (kDemo / "train_KZ700_3Cars.dat").string(),
       "--line", "line_down_local.dat", "--script", script.string(), "--seconds", "260", "--trace",
       trace.string(), "--fields", "speed,videoFrame,movieState,switchFrame"},
      {{"KESTRO_SETTINGS_FILE", (scratch_.path() / "user.ini").string()}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const test::Trace t(trace);
  const std::size_t start = t.first([&](std::size_t r) { return t.integer(r, "movieState") == 1; });
  ASSERT_LT(start, t.size());
  const std::size_t back =
      t.first([&](std::size_t r) { return t.integer(r, "movieState") == 0; }, start);
  ASSERT_LT(back, t.size());
  for (std::size_t r = start; r < back; ++r)
    EXPECT_LT(t.at(r, "speed"), 0.5) << t.text(r, "ms");
  // 300 frames at 15 a second.
  EXPECT_NEAR(static_cast<double>(back - start), 200.0, 3.0);
  EXPECT_EQ(t.integer(back, "videoFrame"), t.integer(start, "videoFrame"));
  EXPECT_EQ(t.first([&](std::size_t r) { return t.integer(r, "movieState") != 0; }, back),
            t.size());
}

}  // namespace
}  // namespace kestro::demo
