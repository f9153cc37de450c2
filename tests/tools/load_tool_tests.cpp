// kestro-tool load run as a user runs it: the built program on real data folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "json_value.h"
#include "run_tool.h"
#include "scratch_dir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using test::parseJson;
using test::runTool;

const fs::path kSettings = fs::path(KESTRO_FIXTURE_DIR) / "settings";

TEST(LoadTool, PrintsTextsAndCalibrationAsOneJsonObject) {
  // No --line or --vehicle is given, so the object is expected to hold just the two members
  // checked below.
  const auto run = runTool({"load", "--base", kSettings.string()},
                           {{"KESTRO_SETTINGS_FILE", (kSettings / "calibration.ini").string()}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const test::JsonValue json = parseJson(run.out);
  EXPECT_EQ(json.memberNames(), (std::vector<std::string>{"calibration", "texts"}));

  const std::vector<std::string> textFields = {
      "ticksPerSecond", "frameFactor",      "stafImageLeft",      "viewWidth",
      "viewHeight",     "panelHeight",      "dataPath",           "textForward",
      "textNeutral",    "textReverse",      "textStop",           "textPass",
      "textStop2",      "textBrakeRelease", "textPowerOff",       "textApply",
      "textMaintain",   "textRemove",       "textHold",           "textHold2",
      "textEb",         "textConst",        "textCars",           "textTrafficSignal",
      "textDistance1",  "textDistance2",    "textDoorsLeft",      "textDoorsRight",
      "textGears",      "infoLabelCount",   "infoLabels",         "start1Caption",
      "goTo1Caption",   "show1Caption",     "controller1Caption", "saveS1Caption"};
  // A vector comparison: a field that is missing, added or moved fails it, so a change to the
  // printed texts has to be made in this list too.
  EXPECT_EQ(json.at("texts").memberNames(), textFields);
  EXPECT_EQ(json.at("texts.ticksPerSecond").text, "30");
  EXPECT_EQ(json.at("texts.viewHeight").text, "450");
  // The C++ literal stands for movie and a single backslash: the text is expected as a
  // Windows-style path, not turned into a Linux one.
  EXPECT_EQ(json.at("texts.dataPath").text, "movie\\");
  // The leading space is part of the expected text, so trimming it on the way would fail here.
  EXPECT_EQ(json.at("texts.textStop").text, " 停車");
  EXPECT_EQ(json.at("texts.textGears.2").text, "直結");
  EXPECT_EQ(json.at("texts.infoLabels").items.size(), 3u);
  EXPECT_EQ(json.at("texts.infoLabels.2").text, "ATS-P 照査中");
  EXPECT_EQ(json.at("texts.saveS1Caption").text, "保存(&S)");

  EXPECT_EQ(json.at("calibration.masconCodes").items.size(), 26u);
  EXPECT_EQ(json.at("calibration.masconCodes.2").text, "P3xxx");
  // An empty code keeps its place in the list: entry 2 is P3xxx, entry 3 is empty, and the count
  // stays 26.
  EXPECT_EQ(json.at("calibration.masconCodes.3").text, "");
  const test::JsonValue& codes = json.at("calibration.controllerCalibration");
  // Sixteen names in a fixed order: P0 to P5, B0 to B8, then EB.
  EXPECT_EQ(codes.memberNames(),
            (std::vector<std::string>{"P0", "P1", "P2", "P3", "P4", "P5", "B0", "B1", "B2", "B3",
                                      "B4", "B5", "B6", "B7", "B8", "EB"}));
  EXPECT_EQ(codes.at("P0").text, "110");
  EXPECT_EQ(codes.at("B8").text, "208");
  EXPECT_EQ(codes.at("EB").text, "-1");
}

// Without KESTRO_SETTINGS_FILE the tool reads the user's own store, which on Linux is
// the organisation's folder under the XDG configuration folder.
TEST(LoadTool, ReadsTheUsersOwnStoreByDefault) {
  const test::ScratchDir homeDir("load-home");
  const fs::path& home = homeDir.path();
  fs::create_directories(home / "Lumeris");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the tool is started.
  std::ofstream(home / "Lumeris" / "Tivara.conf") << "[General]\nP0=7\nP1=8\nB0=9\n";
  // Both variables point at the scratch folder, so neither leads the tool to the settings of
  // whoever runs the tests.
  const auto run = runTool({"load", "--base", kSettings.string()},
                           {{"XDG_CONFIG_HOME", home.string()}, {"HOME", home.string()}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Held by value, because the parsed document is a temporary that ends with this statement.
  const test::JsonValue codes = parseJson(run.out).at("calibration.controllerCalibration");
  EXPECT_EQ(codes.at("P0").text, "7");
  EXPECT_EQ(codes.at("P1").text, "8");
  EXPECT_EQ(codes.at("B0").text, "0");  // reading stopped at the missing "P2"
}

TEST(LoadTool, AFaultyFilePrintsItsMessageAndDetailAndExitsOne) {
  // The message must be the whole first line of standard error; the detail may stand anywhere
  // after it.
  struct Case {
    const char* what;
    bool withMascon;
    const char* texts;  // folder of cases/ whose lumeris.dat is used
    const char* message;
    const char* detail;
  };
  const Case cases[] = {
      {"faulty texts", true, "disp_one_field", "stringファイルに誤りがあります",
       "lumeris.dat, line 2: "},
      // The calibration is read before the texts: its fault is the one reported.
      {"missing mascon.dat", false, "disp_one_field", "mascon.datを読み込めません",
       "mascon.dat: file not found"},
  };
  for (const Case& c : cases) {
    // A new folder for each case: the mascon.dat copied for the first would otherwise still be
    // there for the second, which needs it missing.
    const test::ScratchDir baseDir("load");
    const fs::path& base = baseDir.path();
    fs::copy_file(kSettings / "cases" / c.texts / "lumeris.dat", base / "lumeris.dat");
    if (c.withMascon)
      fs::copy_file(kSettings / "mascon.dat", base / "mascon.dat");
    // The test never creates none.ini, so the tool starts from a settings store that has no file.
    const auto run = runTool({"load", "--base", base.string()},
                             {{"KESTRO_SETTINGS_FILE", (base / "none.ini").string()}});
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_EQ(run.out, "") << c.what;
    const std::size_t newline = run.err.find('\n');
    // Fatal, because the position found here is the length of the message and the start of the
    // search for the detail.
    ASSERT_NE(newline, std::string::npos) << c.what;
    EXPECT_EQ(run.err.substr(0, newline), c.message) << c.what;
    // The search starts at the newline, so a detail printed within the message line does not
    // count.
    EXPECT_NE(run.err.find(c.detail, newline), std::string::npos) << c.what << ": " << run.err;
  }
}

}  // namespace
}  // namespace kestro
