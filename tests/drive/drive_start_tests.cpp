// A drive started from its data folder as the driving window and kestro-tool start it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/load_error.h"
#include "drive/drive_start.h"
#include "line_folder.h"
#include "wave_writer.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// A reader that opens nothing, as for a video file that is missing or damaged.
class UnopenableVideo final : public VideoReader {
 public:
  bool open(const fs::path&) override { return false; }
  int frameCount() const override { return -1; }
  bool readFrame(int, Picture&) override { return false; }
  void close() override {}
};

class DriveStart : public testing::Test {
 protected:
  DriveStart() : folder_("full_line.dat") {
    const fs::path fixtures(KESTRO_FIXTURE_DIR);
    for (const char* file : {"lumeris.dat", "mascon.dat"})
      fs::copy_file(fixtures / "settings" / file, folder_.path() / file);
    for (const char* vehicle : {"train_test.dat", "train_two_steps.dat"})
      fs::copy_file(fixtures / "drive_setup" / vehicle, folder_.path() / vehicle);
    test::writeWave(folder_.path() / "sound" / "depart.wav", 20 * 8000);  // 20 s
  }

  DriveStartOptions options(const std::string& vehicleFile) const {
    DriveStartOptions options;
    options.files = DriveFiles{folder_.path(), (folder_.path() / "").string(), vehicleFile,
                               folder_.lineFileName()};
    return options;
  }

  test::LineFolder folder_;
};

// Station 0 of full_line.dat departs at 07:00:00 with environment sound 1, depart.wav;
// its environment sounds 0 (arrive.wav) and 2 (bell.wav) are missing.
TEST_F(DriveStart, LoadsSetsUpAndStartsTheDriveAndCollectsWhatItShows) {
  DriveStartOptions start = options("train_test.dat");
  start.makeVideoReader = [](const DisplayTexts&) { return std::make_unique<UnopenableVideo>(); };
  const std::unique_ptr<Drive> drive = startDrive(std::move(start));

  DriveSession& session = drive->session();
  const DriveLock lock = session.lock();
  EXPECT_EQ(session.phase(lock), DrivePhase::Running);
  ASSERT_TRUE(drive->loaded().vehicle && drive->loaded().line);
  // The start clock counts the departure sound the bank measured: it ends at 07:00:00.
  EXPECT_EQ(drive->sound().soundLength(1), 20);
  EXPECT_EQ(session.state(lock).clockTicks, 756000 - 30 * 20);
  EXPECT_EQ(session.state(lock).brakeStepCount, 8);
  EXPECT_FALSE(session.state(lock).mainVideoOpen);
  // The two sounds that could not be measured, in the line's order, then the video.
  const std::vector<std::string>& messages = drive->messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_NE(messages[0].find("arrive.wav"), std::string::npos) << messages[0];
  EXPECT_NE(messages[1].find("bell.wav"), std::string::npos) << messages[1];
  EXPECT_EQ(messages[2].rfind("映像ファイルを開けません", 0), 0u) << messages[2];
  // Without a sound device the bank is there, silent.
  EXPECT_FALSE(drive->sound().deviceReady());
}

TEST_F(DriveStart, WithoutFilesAnEmptyDriveRuns) {
  const std::unique_ptr<Drive> drive = startDrive({});
  const DriveLock lock = drive->session().lock();
  EXPECT_EQ(drive->session().phase(lock), DrivePhase::Running);
  EXPECT_TRUE(drive->messages().empty());
  EXPECT_FALSE(drive->loaded().vehicle);
  drive->session().MMTimer1Timer(lock);
  EXPECT_EQ(drive->session().state(lock).clockTicks, 1);
}

TEST_F(DriveStart, AFaultyFileStopsTheStartWithItsMessage) {
  try {
    startDrive(options("train_two_steps.dat"));
    ADD_FAILURE() << "a brake of two steps started";
  } catch (const LoadError& error) {
    EXPECT_EQ(error.message(), "ブレーキの段数を3段以上に設定してください");
  }
  fs::remove(folder_.path() / "lumeris.dat");
  EXPECT_THROW(startDrive(options("train_test.dat")), LoadError);
}

}  // namespace
}  // namespace kestro
