// A demo drive saved into a slot by kestro-tool and restored in a second run goes on as
// the drive that was never interrupted. The slot holds the place, time and speed only:
// the air pressures, the line voltage and the position's fraction of a centimetre start
// afresh, so speed and position may differ by what they make (hundredths of a km/h and of
// a metre here); everything the slot holds or decides matches exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "run_tool.h"
#include "scratch_dir.h"
#include "tool_drive.h"

namespace kestro::demo {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = KESTRO_DEMO_DATA_DIR;

// The save falls where a fast step and a tick fall together (a multiple of 3.3 s), so
// that the restored drive's steps keep the same order from there.
constexpr std::int64_t kSaveMs = 89100;

void writeScript(const fs::path& file, std::int64_t shift, bool fromStart) {
  std::ofstream out(file);
  const auto presses = [&](std::int64_t at, int count, const char* key) {
    for (int i = 0; i < count; ++i)
      out << at - shift + 100 * i << " " << key << "\n";
  };
  if (fromStart) {
    out << "1000 f\n";
    presses(2000, 8, "8");   // out of the emergency position
    presses(3000, 5, "8");   // power
    out << "30000 5\n";      // coast
    presses(40000, 8, "2");  // the full service brake, to a stop between two stations
  }
  presses(109100, 7, "8");  // released again
  presses(110100, 3, "8");  // and away
}

TEST(SavedDrive, ARestoredDriveGoesOnAsTheDriveThatWasSaved) {
  test::ScratchDir scratch("saved_drive");
  const fs::path settings = scratch.path() / "user.ini";
  const std::string fields =
      "clockTicks,clockText,speed,position,videoFrame,lastStation,targetStation,stopDistance,"
      "brakeNotch,powerNotch,doorsOpen,stationText,turnedBack,precedingTrainFrame,stepDistance";
  const auto drive = [&](const fs::path& script, int seconds, const std::string& slotOption,
                         const std::string& slotValue, const fs::path& trace) {
    return test::runTool({"drive", "--base", kDemo.string(), "--vehicle",
                          (kDemo / "train_KZ500.dat").string(), "--line", "line_down_local.dat",
                          "--script", script.string(), "--seconds", std::to_string(seconds),
                          "--trace", trace.string(), "--fields", fields, slotOption, slotValue},
                         {{"KESTRO_SETTINGS_FILE", settings.string()}});
  };
  writeScript(scratch.path() / "whole.txt", 0, true);
  writeScript(scratch.path() / "rest.txt", kSaveMs, false);
  const test::ToolRun saved = drive(scratch.path() / "whole.txt", 180, "--save",
                                    std::to_string(kSaveMs) + ":2", scratch.path() / "whole.csv");
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  EXPECT_NE(saved.err.find("運転状態を保存しました"), std::string::npos) << saved.err;
  const test::ToolRun restored =
      drive(scratch.path() / "rest.txt", 90, "--restore", "2", scratch.path() / "rest.csv");
  ASSERT_EQ(restored.exitCode, 0) << restored.err;

  const test::Trace whole(scratch.path() / "whole.csv");
  const test::Trace rest(scratch.path() / "rest.csv");
  const std::size_t from = kSaveMs / 100;  // the row of the first tick after the save
  ASSERT_GE(whole.size(), from + rest.size());
  // The train stands between two stations when it is saved, and runs on after.
  ASSERT_EQ(whole.at(from - 1, "speed"), 0);
  ASSERT_GT(rest.at(rest.size() - 1, "speed"), 40);
  for (std::size_t row = 0; row < rest.size(); ++row) {
    const std::size_t same = from + row;
    for (const char* exact :
         {"clockTicks", "clockText", "lastStation", "targetStation", "brakeNotch", "powerNotch",
          "doorsOpen", "stationText", "turnedBack", "precedingTrainFrame"}) {
      ASSERT_EQ(rest.text(row, exact), whole.text(same, exact)) << exact << " at row " << row;
    }
    // Differences in the stated units: km/h, cm, cm, position units. The frame's
    // accumulated speed starts afresh, so a frame may be reached a step apart: where that
    // frame begins a recording segment, the distance is set to the segment's start a fast
    // step apart too, by up to one step's run.
    const long double step = 1 + whole.at(same, "stepDistance");
    const std::pair<const char*, long double> near[] = {
        {"speed", 0.01L}, {"position", step}, {"stopDistance", step}, {"videoFrame", 1}};
    for (const auto& [name, allowed] : near) {
      ASSERT_LE(std::fabs(rest.at(row, name) - whole.at(same, name)), allowed)
          << name << " at row " << row;
    }
  }
}

TEST(SavedDrive, TheToolRefusesASlotThatWasNeverSaved) {
  test::ScratchDir scratch("saved_drive");
  const test::ToolRun run = test::runTool(
      {"drive", "--base", kDemo.string(), "--vehicle", (kDemo / "train_KZ500.dat").string(),
       "--line", "line_down_local.dat", "--seconds", "1", "--restore", "3"},
      {{"KESTRO_SETTINGS_FILE", (scratch.path() / "user.ini").string()}});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "運転状態が保存されていません\n");
}

TEST(SavedDrive, AJumpPutsTheTrainAtTheStationsStopPoint) {
  test::ScratchDir scratch("saved_drive");
  const fs::path trace = scratch.path() / "jump.csv";
  const test::ToolRun run = test::runTool(
      {"drive", "--base", kDemo.string(), "--vehicle", (kDemo / "train_KZ500.dat").string(),
       "--line", "line_down_local.dat", "--seconds", "1", "--jump", "1", "--trace", trace.string(),
       "--fields", "speed,lastStation,targetStation,stopDistance,brakeNotch"},
      {{"KESTRO_SETTINGS_FILE", (scratch.path() / "user.ini").string()}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const test::Trace jumped(trace);
  EXPECT_EQ(jumped.at(0, "speed"), 0);
  EXPECT_EQ(jumped.integer(0, "lastStation"), 1);
  EXPECT_EQ(jumped.integer(0, "targetStation"), 1);
  EXPECT_LT(std::fabs(jumped.at(0, "stopDistance")), 1);
  EXPECT_LT(jumped.integer(0, "brakeNotch"), 0);
}

}  // namespace
}  // namespace kestro::demo
