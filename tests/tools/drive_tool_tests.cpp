// kestro-tool drive on real data files: the drive set up as the program sets it up,
// then run on the virtual clock and traced tick by tick.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "line_folder.h"
#include "tool_drive.h"
#include "wave_writer.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

class DriveTool : public testing::Test {
 protected:
  DriveTool() : folder_("full_line.dat") {
    test::copySettingsFixtures(folder_.path());
    const fs::path fixtures(KESTRO_FIXTURE_DIR);
    for (const char* vehicle : {"train_test.dat", "train_two_steps.dat"})
      fs::copy_file(fixtures / "drive_setup" / vehicle, folder_.path() / vehicle);
    test::writeWave(folder_.path() / "sound" / "depart.wav", 20 * 8000);  // 20 s
  }

  test::ToolRun drive(const std::string& vehicle, const std::string& seconds) {
    return test::runToolDrive(
        {"--base", folder_.path().string(), "--vehicle", (folder_.path() / vehicle).string(),
         "--line", folder_.lineFileName(), "--seconds", seconds, "--trace", trace().string(),
         "--fields", "clockTicks,tickCount,position,doorsOpen,clockText"});
  }

  fs::path trace() const { return folder_.path() / "trace.csv"; }

  std::vector<std::string> traceLines() const { return test::readLines(trace()); }

  test::LineFolder folder_;
};

// The first station departs at 07:00:00 after a 20 s departure sound: the drive begins
// at 755400 ticks (06:59:40) at its stopping point, 5000 cm, with the doors open.
TEST_F(DriveTool, BeginsAtTheFirstStationAndTracesEveryTick) {
  const test::ToolRun run = drive("train_test.dat", "2");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "drove 2000 ms: 60 fast steps, 20 ticks, clock 06:59:42\n");
  const std::vector<std::string> lines = traceLines();
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], "ms,clockTicks,tickCount,position,doorsOpen,clockText");
  // Three fast steps (33, 66, 99 ms) run before the first tick.
  EXPECT_EQ(lines[1], "100,755403,1,5000.000000,1,06:59:40");
  EXPECT_EQ(lines[20], "2000,755460,20,5000.000000,1,06:59:42");
}

TEST_F(DriveTool, AVehicleThatCannotBeDrivenGivesItsMessage) {
  const test::ToolRun run = drive("train_two_steps.dat", "1");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "ブレーキの段数を3段以上に設定してください");
}

}  // namespace
}  // namespace kestro
