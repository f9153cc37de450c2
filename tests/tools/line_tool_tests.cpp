// kestro-tool load with a line file: the built program on a real data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "json_value.h"
#include "line_folder.h"
#include "run_tool.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using test::parseJson;
using test::runTool;

const fs::path kSettings = fs::path(KESTRO_FIXTURE_DIR) / "settings";

// The line's folder with the settings and controller files beside it.
void addSettings(const test::LineFolder& folder) {
  // copy_file without options throws when the target exists, so the folder must hold neither file
  // yet: call this once per folder.
  for (const char* file : {"lumeris.dat", "mascon.dat"})
    fs::copy_file(kSettings / file, folder.path() / file);
}

// Call addSettings first, since the folder is also the --base the settings files are read from.
// The calibration comes from the fixture through the environment, which keeps the user's own store
// out of the result.
test::ToolRun loadLine(const test::LineFolder& folder) {
  return runTool({"load", "--base", folder.path().string(), "--line", folder.lineFileName()},
                 {{"KESTRO_SETTINGS_FILE", (kSettings / "calibration.ini").string()}});
}

TEST(LineTool, PrintsTheLineWithItsDistancesAndSortedTargets) {
  const test::LineFolder folder("full_line.dat");
  addSettings(folder);
  const test::ToolRun run = loadLine(folder);
  // Fatal, because the output of a failed run is not worth parsing; the tool's own message is
  // shown instead.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const test::JsonValue json = parseJson(run.out);
  // The names are compared as a vector, so their order counts as well.
  EXPECT_EQ(json.memberNames(), (std::vector<std::string>{"calibration", "texts", "line"}));

  const test::JsonValue& line = json.at("line");
  EXPECT_EQ(line.at("lineName").text, "試験線 下り 各駅停車");
  EXPECT_EQ(line.at("friction").text, "0.3500");
  EXPECT_EQ(line.at("slopes.1.gradient").text, "-5.5000");
  EXPECT_EQ(line.at("perspectiveDistance").text, "20.5");
  EXPECT_EQ(line.at("speedProfile.2.endDistance").text, "35000");
  EXPECT_EQ(line.at("stationCount").text, "4");
  EXPECT_EQ(line.at("stations.1.name").text, "中間駅");
  // The marks are expected 200 either side of the stop point: 16250 - 200 = 16050 and 16250 + 200
  // = 16450.
  EXPECT_EQ(line.at("stations.1.stopPointDistance").text, "16250");
  EXPECT_EQ(line.at("stations.1.frontMarkDistance").text, "16050");
  EXPECT_EQ(line.at("stations.1.rearMarkDistance").text, "16450");
  EXPECT_EQ(line.at("stafPicture.width").text, "2");
  EXPECT_EQ(line.at("kankoFiles").items.size(), 22u);
  // The monitor section names a vehicle, and none is loaded here.
  EXPECT_EQ(line.at("monitor.present").text, "false");

  const test::JsonValue& targets = line.at("atsTargets");
  // Fatal, because the checks below index the targets up to 7.
  ASSERT_EQ(targets.items.size(), 8u);
  EXPECT_EQ(
      targets.at("0").memberNames(),
      (std::vector<std::string>{"distance", "targetSpeed", "signalIndex", "stationIndex", "kind"}));
  // Ascending order is checked at the ends of the list: 7000 at entry 0, 32500 at entry 7.
  EXPECT_EQ(targets.at("0.distance").text, "7000");
  EXPECT_EQ(targets.at("0.kind").text, "3");
  EXPECT_EQ(targets.at("6.targetSpeed").text, "60");
  EXPECT_EQ(targets.at("7.distance").text, "32500");
  EXPECT_EQ(targets.at("7.signalIndex").text, "1");
}

TEST(LineTool, FaultyLinePrintsTheMessageAndExitsWithOne) {
  const test::LineFolder folder("cases/short_station.dat");
  addSettings(folder);
  const test::ToolRun run = loadLine(folder);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  // Only the first line is compared. Without a newline find gives npos and substr takes the whole
  // text.
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
            "路線ファイルに誤りがあります。[Station]:駅,0,150");
}

}  // namespace
}  // namespace kestro
