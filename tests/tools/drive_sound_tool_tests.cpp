// kestro-tool drive with the drive's sounds: they play in drive time, so what waits for a
// sound waits as long as the sound lasts, and the same drive gives the same trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "line_folder.h"
#include "tool_drive.h"
#include "wave_writer.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

class DriveSoundTool : public testing::Test {
 protected:
  DriveSoundTool() : folder_("full_line.dat") {
    test::copySettingsFixtures(folder_.path());
    const fs::path fixtures(KESTRO_FIXTURE_DIR);
    // The test train with a door-close sound of 3 s on channel 1; the door-open sound is
    // channel 2, which no sound is bound to. Channel 0 stays empty: every sound key the
    // file leaves out names it.
    fs::copy_file(fixtures / "drive_setup" / "train_test.dat", folder_.path() / "train.dat");
    std::ofstream(folder_.path() / "train.dat", std::ios::app | std::ios::binary)
        << "[Sound_DoorOpen]\n2\n[Sound_DoorClose]\n1\n[DriveSound]\n\nsound\\close.wav\n\n#\n";
    test::writeWave(folder_.path() / "sound" / "close.wav", 3 * 8000);
    // The departure sound: 20 s, as the start clock counts it.
    test::writeWave(folder_.path() / "sound" / "depart.wav", 20 * 8000);
  }

  test::ToolRun drive(const fs::path& trace) {
    return test::runToolDrive({"--base", folder_.path().string(), "--vehicle",
                               (folder_.path() / "train.dat").string(), "--line",
                               folder_.lineFileName(), "--seconds", "30", "--trace", trace.string(),
                               "--fields", "clockTicks,doorsOpen"});
  }

  static std::vector<std::string> lines(const fs::path& file) { return test::readLines(file); }

  test::LineFolder folder_;
};

TEST_F(DriveSoundTool, DoorsCountAsClosedOnceTheirSoundHasPlayedInDriveTime) {
  const fs::path trace = folder_.path() / "trace.csv";
  const test::ToolRun run = drive(trace);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The line names two environment sounds that the folder lacks: each is reported once,
  // and the drive goes on.
  EXPECT_NE(run.err.find("arrive.wav"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("bell.wav"), std::string::npos) << run.err;
  const std::vector<std::string> rows = lines(trace);
  ASSERT_EQ(rows.size(), 301u);
  // The conductor closes the doors once the departure time has passed and the 20 s
  // departure sound is over, at the tick of 20100 ms; they count as closed at the first
  // tick after the 3 s door sound has played out, not at the next tick.
  std::size_t closed = 0;
  for (std::size_t i = 1; i < rows.size() && closed == 0; ++i) {
    if (rows[i].ends_with(",0"))
      closed = i;
  }
  EXPECT_EQ(rows[closed], "23100,756100,0");
  EXPECT_EQ(rows[closed - 1], "23000,756096,1");
}

TEST_F(DriveSoundTool, TheSameDriveGivesTheSameTrace) {
  const fs::path first = folder_.path() / "first.csv";
  const fs::path second = folder_.path() / "second.csv";
  ASSERT_EQ(drive(first).exitCode, 0);
  ASSERT_EQ(drive(second).exitCode, 0);
  EXPECT_EQ(lines(first), lines(second));
}

}  // namespace
}  // namespace kestro
