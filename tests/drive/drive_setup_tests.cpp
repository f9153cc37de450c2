// A drive set up from a fixture vehicle, settings file and line, with measured sounds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "core/clock.h"
#include "data/display_texts_loader.h"
#include "data/load_error.h"
#include "data/vehicle_loader.h"
#include "drive/drive_session.h"
#include "drive/measured_sound_lengths.h"
#include "line_folder.h"
#include "platform/file_path.h"
#include "platform/image/picture_loader.h"
#include "platform/wave_length.h"
#include "scratch_dir.h"
#include "wave_writer.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

class DriveSetup : public testing::Test {
 protected:
  DriveSetup() : folder_("full_line.dat") {
    const fs::path fixtures(KESTRO_FIXTURE_DIR);
    fs::copy_file(fixtures / "settings" / "lumeris.dat", folder_.path() / "lumeris.dat");
    for (const char* vehicle : {"train_test.dat", "train_automatic.dat", "train_two_steps.dat"})
      fs::copy_file(fixtures / "drive_setup" / vehicle, folder_.path() / vehicle);
    test::writeWave(folder_.path() / "sound" / "depart.wav", 20 * 8000);  // 20 s
    texts_ = loadDisplayTexts(folder_.path());
  }

  // Loads the vehicle and the line in the program's order and sets the drive up.
  void setUp(const std::string& vehicleFile, bool oneMan = false) {
    vehicle_ = loadVehicleParams(folder_.path(), vehicleFile, loadPicture);
    LineFileContext context = folder_.context();
    context.ticksPerSecond = texts_.ticksPerSecond;
    line_ = loadLineFile(context, folder_.lineFileName(), loadPicture);
    line_.oneMan = oneMan ? 1 : 0;
    lock_.reset();
    session_ = std::make_unique<DriveSession>(DriveData{&vehicle_, &line_, &texts_, nullptr});
    lock_.emplace(session_->lock());
    DriveSetupInputs inputs;
    inputs.videoFrameCount = 1000;
    inputs.soundLength = measuredSoundLengths(folder_.path(), line_);
    session_->initialiseDrive(lock(), inputs);
  }

  test::LineFolder folder_;
  DisplayTexts texts_;
  VehicleParams vehicle_;
  LineData line_;
  std::unique_ptr<DriveSession> session_;
  // The test is the drive's one thread: the fixture holds its lock for its whole life.
  std::optional<DriveLock> lock_;
  const DriveLock& lock() const { return *lock_; }
};

// Station 0 of full_line.dat: stop point at position 150 (5000 cm), a passenger stop,
// departure 756000 (07:00:00) with environment sound 1, sound\depart.wav, of 20 s.
TEST_F(DriveSetup, BeginsAtTheFirstStationWithTheClockFromItsTimetable) {
  setUp("train_test.dat");
  const DriveState& s = session_->state(lock());

  // arrive.wav and bell.wav are absent; numbers outside the table have no sound.
  const auto lengths = measuredSoundLengths(folder_.path(), line_);
  EXPECT_EQ(
      (std::vector<int>{lengths(0), lengths(1), lengths(2), lengths(3), lengths(4), lengths(-1)}),
      (std::vector<int>{0, 20, 0, 0, 0, 0}));
  // 756000 - 30 x 20 = 755400: the departure sound ends at 07:00:00.
  EXPECT_EQ(s.clockTicks, 755400);
  EXPECT_EQ(timecalc(s.clockTicks), "06:59:40");
  EXPECT_EQ(s.position, 5000.0L);
  EXPECT_EQ(s.videoFrame, 150);
  EXPECT_TRUE(s.doorsOpen);
  EXPECT_TRUE(s.doorCommand);
  EXPECT_EQ(session_->view(lock()).stationText, "ただいま 始発駅");
  EXPECT_EQ(session_->view(lock()).reverserText, "前進");
  EXPECT_EQ(session_->view(lock()).carsText, "4両編成");
  EXPECT_EQ(session_->view(lock()).doorText, "");
  EXPECT_EQ(s.precedingTrainFrame, 400);
  EXPECT_EQ(s.lastVideoFrame, 2000);  // 1000 frames x the frame factor 2
  EXPECT_EQ(s.stationFlags.size(), 4u);

  EXPECT_EQ(s.brakeStepCount, 8);
  EXPECT_EQ(s.brakeNotch, -8);
  EXPECT_EQ(s.activeBrakeNotch, -8);
  EXPECT_EQ(s.bcTrailer, Fixed4(440));
  EXPECT_EQ(s.mrPressure, Fixed4(880));
  // The check point at 3333 cm lies behind the train, the one at 18889 cm ahead.
  EXPECT_EQ(s.speedChecksPassed, (std::vector<bool>{false, true}));
  EXPECT_EQ(session_->phase(lock()), DrivePhase::Running);
}

TEST_F(DriveSetup, OnlyTheFirstHundredEnvironmentSoundsHaveLengths) {
  LineData line;
  line.envSounds.assign(101, "");
  line.envSounds[99] = line.envSounds[100] = "sound\\depart.wav";
  const auto lengths = measuredSoundLengths(folder_.path(), line);
  EXPECT_EQ(lengths(99), 20);
  EXPECT_EQ(lengths(100), 0);  // the sound bank holds no sound 100
}

TEST_F(DriveSetup, OneManOperationShowsTheDoorTextInsteadOfTheCars) {
  setUp("train_test.dat", true);
  EXPECT_EQ(session_->view(lock()).carsText, "");
  EXPECT_EQ(session_->view(lock()).doorText, "左側のドアが開きます");
}

TEST_F(DriveSetup, AutomaticAirBrakeHasFourPositions) {
  setUp("train_automatic.dat");
  EXPECT_EQ(session_->state(lock()).brakeStepCount, 4);
  EXPECT_EQ(session_->state(lock()).brakeNotch, -4);
}

TEST_F(DriveSetup, FewerThanThreeBrakeStepsStopTheSetUp) {
  try {
    setUp("train_two_steps.dat");
    FAIL() << "set up";
  } catch (const LoadError& error) {
    EXPECT_EQ(error.message(), "ブレーキの段数を3段以上に設定してください");
  }
  EXPECT_EQ(session_->phase(lock()), DrivePhase::Loading);
}

TEST(WaveLength, WholeSecondsFromTheCanonicalHeader) {
  const test::ScratchDir scratch("wave");
  const fs::path& dir = scratch.path();
  test::writeWave(dir / "two_and_a_half.wav", 20000);  // 2.5 s
  EXPECT_EQ(measureWaveLength(dir / "two_and_a_half.wav").seconds, 2);
  EXPECT_EQ(measureWaveLength(dir / "two_and_a_half.wav").error, "");

  std::ofstream(dir / "short.wav") << "RIFF";
  const WaveLength shortFile = measureWaveLength(dir / "short.wav");
  EXPECT_EQ(shortFile.seconds, 0);
  EXPECT_NE(shortFile.error, "");
  std::ofstream(dir / "silent.wav", std::ios::binary) << std::string(44, '\0');
  EXPECT_EQ(measureWaveLength(dir / "silent.wav").seconds, 0);  // 0 bytes per second
  EXPECT_NE(measureWaveLength(dir / "silent.wav").error, "");
  EXPECT_NE(measureWaveLength(dir / "missing.wav").error, "");

  // A streamed file leaves its data size "unknown", 0xFFFFFFFF: read signed that is -1,
  // so the length is 0 s rather than hours; a size of 0x80000000 is no negative length.
  for (const std::uint32_t dataSize : {0xFFFFFFFFu, 0x80000000u}) {
    test::writeWave(dir / "streamed.wav", 0);
    std::fstream file(dir / "streamed.wav", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(40);
    for (int i = 0; i < 4; ++i)
      file.put(static_cast<char>((dataSize >> (8 * i)) & 0xFF));
    file.close();
    const WaveLength streamed = measureWaveLength(dir / "streamed.wav");
    EXPECT_EQ(streamed.seconds, 0) << std::hex << dataSize;
    EXPECT_EQ(streamed.error, "");
  }
}

}  // namespace
}  // namespace kestro
