#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/openal/openal_device.h"
#include "riff_wave.h"
#include "sound/sound_bank.h"

namespace kestro {
namespace {

// OpenAL Soft's wave writer back end records the mix, as a sound card would play it, into
// a WAV file: 16-bit mono at 44100 Hz, one file per test process. The configuration is
// read once per process, before the first device opens.
std::filesystem::path outputFile() {
  static const std::filesystem::path file = [] {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kestro-wave-out-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto conf = dir / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n"
                           "frequency = 44100\n[wave]\nfile = "
                        << (dir / "out.wav").string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return dir / "out.wav";
  }();
  return file;
}

// Waits, however long the machine takes, until the device has played the channel out
// (the bank counts in drive time, which stands still here).
void waitUntilSilent(const OpenAlDevice& device, int channel) {
  while (device.playing(channel))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

struct Burst {
  int first = 0;  // frame
  int last = 0;
  int peak = 0;
  int upwardCrossings = 0;
  double seconds(int rate) const { return (last - first + 1) / static_cast<double>(rate); }
};

// The stretches of sound in the recording, split by at least 20 ms below the threshold.
std::vector<Burst> bursts(const WaveData& wave) {
  std::vector<Burst> found;
  const auto sample = [&](std::int64_t i) {
    const auto at = static_cast<std::size_t>(i) * 2;
    return static_cast<std::int16_t>(wave.samples[at] | wave.samples[at + 1] << 8);
  };
  const int gap = wave.sampleRate / 50;
  int previous = 0;
  for (std::int64_t i = 0; i < wave.frameCount(); ++i) {
    const int s = sample(i);
    if (std::abs(s) > 100) {
      if (found.empty() || i - found.back().last > gap)
        found.push_back({static_cast<int>(i), static_cast<int>(i), 0, 0});
      found.back().last = static_cast<int>(i);
      found.back().peak = std::max(found.back().peak, std::abs(s));
    }
    if (!found.empty() && i <= found.back().last + 1 && previous < 0 && s >= 0)
      ++found.back().upwardCrossings;
    previous = s;
  }
  return found;
}

TEST(SoundBankOnTheWaveWriter, ChannelSoundsAtTheVolumeAndPitchAsked) {
  const auto file = outputFile();
  {
    auto owned = OpenAlDevice::openPlayback(SoundChannels::kChannelCount);
    const OpenAlDevice& device = *owned;
    SoundBank bank(std::move(owned));
    ASSERT_TRUE(bank.deviceReady());
    // 0.5 s of 441 Hz at a quarter of full scale, recorded at 22050 Hz.
    const test::PcmFormat f{1, 16, 22050};
    const LoadedSound tone{
        WaveData{1, 16, 22050, f.bytesPerSecond(), test::toneSamples(f, 11025, 441, 0.25)}};
    bank.bindChannel(40, &tone);
    bank.playOnce(40);
    waitUntilSilent(device, 40);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a gap in the recording
    bank.setVolume(40, -602);                                     // half the amplitude
    bank.setPitch(40, 2.0);                                       // an octave up, half as long
    bank.setVolume(40, -20000);                                   // refused
    bank.setFrequency(40, 50);                                    // refused
    bank.playOnce(40);
    waitUntilSilent(device, 40);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }  // closing the device completes the file
  const WaveReadResult read = readWaveFile(file);
  ASSERT_TRUE(read.wave) << read.error;
  ASSERT_EQ(read.wave->sampleRate, 44100);
  ASSERT_EQ(read.wave->channels, 1);
  const std::vector<Burst> heard = bursts(*read.wave);
  ASSERT_EQ(heard.size(), 2u);
  const Burst& full = heard[0];
  const Burst& changed = heard[1];
  EXPECT_NEAR(full.seconds(44100), 0.5, 0.005);
  EXPECT_NEAR(full.peak, 0.25 * 32767, 0.25 * 32767 * 0.03);
  EXPECT_NEAR(full.upwardCrossings / full.seconds(44100), 441, 5);
  EXPECT_NEAR(changed.seconds(44100), 0.25, 0.005);
  EXPECT_NEAR(changed.peak, full.peak * std::pow(10.0, -602 / 2000.0), full.peak * 0.02);
  EXPECT_NEAR(changed.upwardCrossings / changed.seconds(44100), 882, 10);
  std::filesystem::remove_all(file.parent_path());
}

}  // namespace
}  // namespace kestro
