// kestro-tool's reports for authors and drivers on the demo data: the checker finds
// nothing in it, and finds what is planted into a copy of one of its lines; a drive's
// report tells what its trace shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "json_value.h"
#include "run_tool.h"
#include "scratch_dir.h"
#include "tool_drive.h"

namespace kestro::demo {
namespace {

namespace fs = std::filesystem;

const fs::path kDemoData = KESTRO_DEMO_DATA_DIR;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DemoCheck, EveryTrainAndEveryLineCheckClean) {
  const std::vector<std::vector<std::string>> runs = {
      {"--vehicle", "train_KZ500.dat", "--line", "line_down_local.dat"},
      {"--vehicle", "train_KZ700_3Cars.dat", "--line", "line_down_rapid.dat"},
      {"--vehicle", "train_KZ700_2Cars.dat", "--line", "line_up_local_A.dat"},
      {"--vehicle", "train_KZ103.dat", "--line", "line_up_tr.dat"},
      {"--vehicle", "train_KZ401.dat", "--line", "line_down_tr_A.dat"},
      {"--line", "line_down_local_A.dat"},
      {"--line", "line_down_rapid_A.dat"},
      {"--line", "line_down_tr.dat"},
      {"--line", "line_up_local.dat"},
      {"--line", "line_up_rapid.dat"},
      {"--line", "line_up_rapid_A.dat"},
      {"--line", "line_up_tr_A.dat"},
  };
  for (const auto& files : runs) {
    std::vector<std::string> args = {"check", "--base", kDemoData.string()};
    args.insert(args.end(), files.begin(), files.end());
    const auto run = test::runTool(args);
    EXPECT_EQ(run.exitCode, 0) << files.back() << "\n" << run.out << run.err;
    EXPECT_EQ(run.out, "0 error(s), 0 warning(s)\n") << files.back();
  }
}

// The last station moved past the end of its video: a drive could never reach it.
TEST(DemoCheck, AStationBeyondTheEndOfTheVideoIsWarnedOf) {
  const test::ScratchDir scratch("demo-check");
  std::string line = readBytes(kDemoData / "line_down_local.dat");
  const std::string lastStop = ",9911,150,";
  ASSERT_NE(line.find(lastStop), std::string::npos);
  const std::size_t at = line.find(lastStop);
  line.replace(at, lastStop.size(), ",99911,150,");
  // The warning names the row's 1-based line.
  const auto row =
      std::count(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
  const fs::path moved = scratch.write("line_moved.dat", line);
  const auto run = test::runTool({"check", "--base", kDemoData.string(), "--line", moved.string()});
  EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
  EXPECT_NE(run.out.find("line_moved.dat:" + std::to_string(row) +
                         ": [Station]: warning: 青葉浜: position 99911 lies "
                         "beyond the end of the video"),
            std::string::npos)
      << run.out;
}

// The driver of the first demo line who stops at its second station: reverser forward,
// brakes off, full power, coasting from 50 s, three brake notches from 74.9 s, one less
// at 124.2 s, a horn every 20 s for the vigilance device.
std::string stoppingScript(bool brakes) {
  std::vector<std::pair<int, std::string>> keys{{1000, "f"}};
  for (int k = 0; k < 10; ++k)
    keys.emplace_back(1200 + 100 * k, ",");
  for (int k = 0; k < 14; ++k)
    keys.emplace_back(9000 + 200 * k, "8");
  if (brakes) {
    keys.emplace_back(50000, "5");
    for (int k = 0; k < 3; ++k)
      keys.emplace_back(74900 + 150 * k, "2");
    keys.emplace_back(124200, "8");
  }
  for (int t = 20050; t < 200000; t += 20000)
    keys.emplace_back(t, "6");
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string script;
  for (const auto& [ms, key] : keys)
    script += std::to_string(ms) + " " + key + "\n";
  return script;
}

struct ReportedDrive {
  test::Trace trace;
  test::JsonValue report;
  test::JsonValue line;
};

ReportedDrive driveWithReport(const test::ScratchDir& scratch, bool brakes) {
  const fs::path script = scratch.write("script.txt", stoppingScript(brakes));
  const fs::path trace = scratch.path() / "trace.csv";
  const fs::path report = scratch.path() / "report.json";
  const std::map<std::string, std::optional<std::string>> env = {
      {"KESTRO_SETTINGS_FILE", (scratch.path() / "user.ini").string()}};
  const auto run = test::runTool(
      {"drive", "--base", kDemoData.string(), "--vehicle", "train_KZ500.dat", "--line",
       "line_down_local.dat", "--script", script.string(), "--seconds", "200", "--trace",
       trace.string(), "--fields",
       "clockTicks,speed,position,doorsOpen,safetyServiceBrake,safetyEmergency,atsAlarm,"
       "stopHintText",
       "--report", report.string(), "--channels", (scratch.path() / "channels.csv").string()},
      env);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto load =
      test::runTool({"load", "--base", kDemoData.string(), "--line", "line_down_local.dat"}, env);
  EXPECT_EQ(load.exitCode, 0) << load.err;
  return {test::Trace(trace), test::parseJson(readBytes(report)),
          test::parseJson(load.out).at("line")};
}

// The report's stop errors and times are those its drive's trace shows.
TEST(DemoReport, AScriptedDrivesReportGivesTheStopErrorsAndTimesOfItsTrace) {
  const test::ScratchDir scratch("demo-report");
  const ReportedDrive d = driveWithReport(scratch, true);
  const test::Trace& t = d.trace;
  ASSERT_GT(t.size(), 100u);
  const std::size_t moving = t.first([&](std::size_t r) { return t.at(r, "speed") != 0; });
  const std::size_t stopped = t.first([&](std::size_t r) { return t.at(r, "speed") == 0; }, moving);
  ASSERT_LT(stopped, t.size());
  const long double stopPoint = std::stold(d.line.at("stations.1.stopPointDistance").text);
  const long double errorM = (stopPoint - t.at(stopped, "position")) / 100;

  const test::JsonValue& stations = d.report.at("stations");
  ASSERT_EQ(stations.items.size(), 2u) << readBytes(scratch.path() / "report.json");
  const test::JsonValue& first = stations.items[0];
  EXPECT_EQ(first.at("name").text, "桜坂");
  EXPECT_EQ(first.at("arrival").kind, test::JsonValue::Kind::Null);  // the drive began there
  // The train moves off at the first tick whose speed is above 0.
  EXPECT_EQ(first.at("departure.ticks").text, t.text(moving, "clockTicks"));
  EXPECT_EQ(first.at("timetableDeparture.text").text, "07:00:00");

  const test::JsonValue& second = stations.items[1];
  EXPECT_EQ(second.at("name").text, "川端");
  EXPECT_EQ(second.at("arrival.ticks").text, t.text(stopped, "clockTicks"));
  EXPECT_NEAR(std::stod(second.at("stopErrorM").text), static_cast<double>(errorM), 1e-6);
  EXPECT_EQ(second.at("inWindow").text, "true");
  EXPECT_EQ(second.at("doorsOpened").text, "true");
  EXPECT_EQ(second.at("departure").kind, test::JsonValue::Kind::Null);
  EXPECT_EQ(d.report.at("protections").items.size(), 0u);

  // The channel monitor of the same drive: each tick's channels that hold a sound.
  const std::vector<std::string> channels = test::readLines(scratch.path() / "channels.csv");
  ASSERT_FALSE(channels.empty());
  EXPECT_EQ(channels[0], "ms,channel,file,playing,looping,volume,frequency,pitch");
  const std::string runningSound = t.text(moving, "ms") + ",0,sound\\run00.wav,1,1,";
  EXPECT_NE(std::find_if(channels.begin(), channels.end(),
                         [&](const std::string& row) { return row.rfind(runningSound, 0) == 0; }),
            channels.end())
      << runningSound;
}

// Without brakes the ATS-P pattern stops the train, short of the mark or beyond it:
// the report says where and when the protection acted, and the report and the window's
// advice line say why the doors stayed shut.
TEST(DemoReport, AProtectionStopIsReportedWithItsPlaceAndTime) {
  const test::ScratchDir scratch("demo-report-ats");
  const ReportedDrive d = driveWithReport(scratch, false);
  const test::Trace& t = d.trace;
  const std::size_t braking = t.firstSet("safetyServiceBrake");
  ASSERT_LT(braking, t.size());
  const test::JsonValue& protections = d.report.at("protections");
  ASSERT_GE(protections.items.size(), 1u);
  const test::JsonValue& event = protections.items[0];
  EXPECT_EQ(event.at("kind").text, "protection-service-brake");
  EXPECT_EQ(event.at("ms").text, t.text(braking, "ms"));
  EXPECT_EQ(event.at("clock.ticks").text, t.text(braking, "clockTicks"));
  EXPECT_NEAR(std::stod(event.at("placeM").text),
              static_cast<double>(t.at(braking, "position") / 100), 1e-6);
  EXPECT_LT(std::stoi(d.report.at("score").text), 100);

  const std::size_t rest = t.first([&](std::size_t r) { return t.at(r, "speed") == 0; }, braking);
  ASSERT_LT(rest, t.size());
  const test::JsonValue& station = d.report.at("stations.1");
  EXPECT_EQ(station.at("inWindow").text, "false");
  EXPECT_EQ(station.at("doorsOpened").text, "false");
  const long double offCm =
      std::stold(d.line.at("stations.1.stopPointDistance").text) - t.at(rest, "position");
  char off[32];
  std::snprintf(off, sizeof off, "%.1f", static_cast<double>(std::fabs(offCm) / 100));
  const std::string window = "ドアは停止位置から±1.5 m以内でのみ開きます。";
  EXPECT_EQ(t.text(rest, "stopHintText"),
            (offCm > 0 ? "停止位置の" + std::string(off) + " m手前に停車しています。"
                       : "停止位置を" + std::string(off) + " m行き過ぎて停車しています。") +
                window);
  EXPECT_EQ(t.text(rest - 1, "stopHintText"), "") << "said only once the train stands";
  const std::string note = station.at("note").text;
  EXPECT_NE(note.find(std::string(off) + " m " + (offCm > 0 ? "short of" : "beyond")),
            std::string::npos)
      << note;
  EXPECT_NE(note.find("the doors open only within 1.5 m"), std::string::npos) << note;
}

// The run-curve picture of the same drive: every station by its name, and the driven
// speed as a curve through the trace's rows.
TEST(DemoPlot, TheSvgHoldsEveryStationNameAndTheDrivenSpeedCurve) {
  const test::ScratchDir scratch("demo-plot");
  const ReportedDrive d = driveWithReport(scratch, true);
  const fs::path svg = scratch.path() / "run.svg";
  const auto run = test::runTool({"plot", "--base", kDemoData.string(), "--vehicle",
                                  "train_KZ500.dat", "--line", "line_down_local.dat", "--trace",
                                  (scratch.path() / "trace.csv").string(), "--out", svg.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string text = readBytes(svg);
  ASSERT_EQ(text.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  for (const test::JsonValue& station : d.line.at("stations").items) {
    const std::string name = station.at("name").text;
    EXPECT_NE(text.find("<text class=\"station\" "), std::string::npos);
    EXPECT_NE(text.find("font-size=\"15\">" + name + "</text>"), std::string::npos) << name;
  }
  for (const char* axis : {"distance (m)", "speed (km/h)"})
    EXPECT_NE(text.find(axis), std::string::npos) << axis;
  const std::size_t curve = text.find("<polyline id=\"driven-speed\"");
  ASSERT_NE(curve, std::string::npos);
  const std::size_t from = text.find("points=\"", curve) + 8;
  const std::string points = text.substr(from, text.find('"', from) - from);
  EXPECT_EQ(static_cast<std::size_t>(std::count(points.begin(), points.end(), ',')),
            d.trace.size());
  // The time the train stood at the second station, as its trace shows it.
  EXPECT_NE(text.find("時刻表 07:02:30 / 着 "), std::string::npos);
}

}  // namespace
}  // namespace kestro::demo
