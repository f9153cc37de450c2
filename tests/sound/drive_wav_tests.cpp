// kestro-tool drive --wav: the sound of a scripted drive, mixed in step with its drive
// time, measured in the file it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "riff_wave.h"
#include "run_tool.h"
#include "sound_drive.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;

// Only the horn, the door chimes and the running noise sound: running sound k is a tone of
// its own at an amplitude rising with k (entry 0, standing still, is silence).
std::map<std::string, test::FixtureSound> quietButHornDoorsAndRunning() {
  auto sounds = test::fixtureSounds();
  for (auto& [name, sound] : sounds)
    sound.amplitude = 0;
  for (int k = 1; k <= 12; ++k) {
    auto& run = sounds["sound/run" + std::to_string(k) + ".wav"];
    run.amplitude = 0.05 * k;
    run.toneHz = 200 + 50 * k;
  }
  for (const char* name : {"sound/horn1.wav", "sound/horn4.wav"})
    sounds[name].amplitude = 0.5;
  for (const char* name : {"sound/door_open.wav", "sound/door_close.wav"}) {
    sounds[name].amplitude = 0.5;
    sounds[name].seconds = 0.5;
  }
  return sounds;
}

// Brakes off; the horn from 1 s, its key let go at 1.3 s; the doors opened at 3.5 s;
// 20 km/h from 5 s, which closes the doors; about 60 km/h from 7 s.
constexpr const char* kScript = R"(500 5
1000 3
1300 release 3
3500 d
5000 Shift+F12
5000 Shift+F12
7000 Shift+F12
7000 Shift+F12
7000 Shift+F12
7000 Shift+F12
)";

class DriveWav : public testing::Test {
 protected:
  DriveWav() { std::ofstream(folder_.path() / "script.txt") << kScript; }

  // The drive of the script, with a recording when wav names one; traced to trace.
  void drive(const std::string& wav, const std::string& trace) {
    std::vector<std::string> args{"drive",
                                  "--base",
                                  folder_.path().string(),
                                  "--vehicle",
                                  (folder_.path() / "train.dat").string(),
                                  "--line",
                                  "line.dat",
                                  "--seconds",
                                  "10",
                                  "--script",
                                  (folder_.path() / "script.txt").string(),
                                  "--trace",
                                  (folder_.path() / trace).string(),
                                  "--fields",
                                  "hornStartClock,doorsOpen,doorPilotLamp,calloutsQueued,speed"};
    if (!wav.empty())
      args.insert(args.end(), {"--wav", (folder_.path() / wav).string()});
    const test::ToolRun run = test::runTool(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
  }

  static std::vector<char> bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::vector<char> record(const std::string& name) {
    drive(name, name + ".csv");
    return bytes(folder_.path() / name);
  }

  test::SoundFolder folder_{quietButHornDoorsAndRunning()};
};

std::uint32_t le32(const std::vector<char>& b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i)
    v |= std::uint32_t{static_cast<unsigned char>(b[at + i])} << (8 * i);
  return v;
}

// Root mean square of both channels from second a to second b, as a fraction of full
// scale.
double level(const std::vector<char>& wav, double a, double b) {
  const auto first = static_cast<std::size_t>(a * kRate);
  const auto last = static_cast<std::size_t>(b * kRate);
  double sum = 0;
  for (std::size_t frame = first; frame < last; ++frame) {
    for (std::size_t c = 0; c < 2; ++c) {
      const std::size_t at = 44 + 4 * frame + 2 * c;
      const auto sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(
          static_cast<unsigned char>(wav[at]) | (static_cast<unsigned char>(wav[at + 1]) << 8)));
      sum += (sample / 32768.0) * (sample / 32768.0);
    }
  }
  return std::sqrt(sum / (2.0 * static_cast<double>(last - first)));
}

TEST_F(DriveWav, HornDoorChimesAndRunningNoiseWhereTheDriveHasThem) {
  const std::vector<char> wav = record("drive.wav");
  // Ten seconds of 16-bit stereo at 44100 Hz behind the canonical header.
  ASSERT_EQ(wav.size(), 44u + 4u * 10 * kRate);
  EXPECT_EQ(std::string(wav.data(), 4), "RIFF");
  EXPECT_EQ(std::string(wav.data() + 8, 8), "WAVEfmt ");
  EXPECT_EQ(le32(wav, 24), 44100u);
  EXPECT_EQ(le32(wav, 40), 4u * 10 * kRate);

  constexpr double kSilence = 0.003;
  EXPECT_LT(level(wav, 0.1, 0.9), kSilence) << "standing with nothing sounding";
  EXPECT_GT(level(wav, 1.1, 1.5), 0.1) << "the horn";
  EXPECT_GT(level(wav, 2.1, 2.4), 0.1) << "the horn's end, after its key was let go";
  EXPECT_LT(level(wav, 2.9, 3.4), kSilence) << "the horn over";
  EXPECT_GT(level(wav, 3.6, 3.9), 0.1) << "the doors opening";
  EXPECT_LT(level(wav, 4.2, 4.9), kSilence);
  EXPECT_GT(level(wav, 5.15, 5.45), 0.1) << "the doors closing as the train moves";
  const double at20 = level(wav, 6.0, 6.9);
  const double at60 = level(wav, 8.0, 8.9);
  EXPECT_GT(at20, 0.02) << "running, slowing from 20 km/h";
  EXPECT_GT(at60, 1.5 * at20) << "louder at 60 km/h";
}

TEST_F(DriveWav, TheSameDriveGivesTheSameFileBitForBit) {
  const std::vector<char> first = record("first.wav");
  const std::vector<char> second = record("second.wav");
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == second);
}

TEST_F(DriveWav, TheDriveIsTheSameWhetherItsSoundIsRecordedOrNot) {
  // Whether the horn, the chimes and the call-outs still sound is counted in drive time,
  // not asked of the mix: without --wav nothing is mixed, and every tick is the same.
  drive("", "silent.csv");
  record("heard.wav");
  const std::vector<char> silent = bytes(folder_.path() / "silent.csv");
  EXPECT_GT(silent.size(), 100u * 10);
  EXPECT_TRUE(silent == bytes(folder_.path() / "heard.wav.csv"));
}

TEST(DriveTool, ACalloutThatCannotPlayIsReportedOnceAndTheDriveGoesOn) {
  // The doors opened and closed at the first station: once the closing chime is over the
  // departure is called with voices 19, 22 and 23, of which 19 and 22 are no WAV files.
  test::SoundFolder folder;
  for (const char* name : {"k19.wav", "k22.wav"})
    test::writeBytes(folder.path() / "voice" / name, test::Bytes(64, 'x'));
  std::ofstream(folder.path() / "script.txt") << "500 d\n1000 d\n";
  const test::ToolRun run =
      test::runTool({"drive", "--base", folder.path().string(), "--vehicle",
                     (folder.path() / "train.dat").string(), "--line", "line.dat", "--seconds", "6",
                     "--script", (folder.path() / "script.txt").string()});
  EXPECT_EQ(run.exitCode, 0);
  const std::string message = "喚呼の再生エラー\n";
  const auto first = run.err.find(message);
  ASSERT_NE(first, std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(message, first + 1), std::string::npos) << "once: " << run.err;
  EXPECT_EQ(run.out.rfind("drove 6000 ms", 0), 0u) << run.out;
}

}  // namespace
}  // namespace kestro
