// kestro-tool drive with the slots of the per-user store and the station jump, on the
// fixture line (stations 始発駅, 中間駅, the pass 通過駅 and 終点) and its test train.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "line_folder.h"
#include "run_tool.h"
#include "tool_drive.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// The last line the tool wrote on standard error, after what the drive shows as it begins
// (the fixture line has neither its sounds nor its video).
std::string lastLine(std::string err) {
  if (!err.empty() && err.back() == '\n')
    err.pop_back();
  const std::size_t newline = err.rfind('\n');
  return newline == std::string::npos ? err : err.substr(newline + 1);
}

class SlotTool : public testing::Test {
 protected:
  SlotTool() : folder_("full_line.dat") {
    test::copySettingsFixtures(folder_.path());
    fs::copy_file(fs::path(KESTRO_FIXTURE_DIR) / "drive_setup" / "train_test.dat",
                  folder_.path() / "train_test.dat");
  }

  test::ToolRun drive(std::vector<std::string> extra, const std::string& seconds = "5") {
    std::vector<std::string> args{"drive",
                                  "--base",
                                  folder_.path().string(),
                                  "--vehicle",
                                  (folder_.path() / "train_test.dat").string(),
                                  "--line",
                                  folder_.lineFileName(),
                                  "--seconds",
                                  seconds,
                                  "--trace",
                                  trace().string(),
                                  "--fields",
                                  "clockTicks,videoFrame,position,lastStation,targetStation,"
                                  "brakeNotch"};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::runTool(args, {{"KESTRO_SETTINGS_FILE", store().string()}});
  }

  fs::path trace() const { return folder_.path() / "trace.csv"; }
  fs::path store() const { return folder_.path() / "user.ini"; }

  test::LineFolder folder_;
};

TEST_F(SlotTool, ASlotSavedInOneRunIsRestoredInTheNext) {
  const test::ToolRun saved = drive({"--jump", "中間駅", "--save", "3300:3"});
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  EXPECT_EQ(lastLine(saved.err), "運転状態を保存しました");
  const test::Trace jumped(trace());
  // The row of the tick at 3300 ms: the state the slot holds.
  const std::string clock = jumped.text(32, "clockTicks");

  const test::ToolRun restored = drive({"--restore", "3"});
  ASSERT_EQ(restored.exitCode, 0) << restored.err;
  const test::Trace again(trace());
  // The first tick after the restore runs three fast steps on from the saved clock.
  EXPECT_EQ(again.integer(0, "clockTicks"), std::stoi(clock) + 3);
  EXPECT_EQ(again.integer(0, "lastStation"), 1);
  EXPECT_EQ(again.text(0, "videoFrame"), jumped.text(32, "videoFrame"));
  EXPECT_EQ(again.at(0, "position"), jumped.at(32, "position"));
}

TEST_F(SlotTool, OptionsThatCannotBeMetAreRefused) {
  struct Case {
    std::vector<std::string> extra;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {{"--save", "3300:4"},
       2,
       "kestro-tool drive: --save wants MS:SLOT with SLOT 1 to 3, not 3300:4"},
      {{"--save", "soon:1"},
       2,
       "kestro-tool drive: --save wants MS:SLOT with SLOT 1 to 3, not soon:1"},
      {{"--restore", "0"}, 2, "kestro-tool drive: --restore wants a slot 1 to 3, not 0"},
      {{"--restore", "1", "--jump", "1"},
       2,
       "kestro-tool drive: --restore and --jump each put the train somewhere: give one"},
      {{"--restore", "2"}, 1, "運転状態が保存されていません"},
      {{"--jump", "終点"}, 1, "kestro-tool drive: the Move menu has no station 終点"},
      {{"--jump", "2"}, 1, "kestro-tool drive: the Move menu has no station 2"},
      {{"--save", "9000:1"},
       1,
       "kestro-tool drive: the drive ended at 5000 ms, before the save at 9000 ms"},
  };
  for (const Case& c : cases) {
    const test::ToolRun run = drive(c.extra);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.extra[0] << " " << c.extra[1];
    EXPECT_EQ(lastLine(run.err), c.message) << c.extra[0] << " " << c.extra[1];
  }
  EXPECT_FALSE(fs::exists(store()));
}

}  // namespace
}  // namespace kestro
