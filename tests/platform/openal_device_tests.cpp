#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/openal/openal_device.h"
#include "platform/sound_channels.h"

namespace kestro {
namespace {

// OpenAL Soft picks its back end once per process: the null one, which mixes and
// discards, set before any device opens.
const int kNullBackEnd = setenv("ALSOFT_DRIVERS", "null", 1);

constexpr int kSources = SoundChannels::kChannelCount;

WaveData tone(int channels, int bits, int rate, int frames, double hertz, double amplitude) {
  WaveData w;
  w.channels = channels;
  w.bitsPerSample = bits;
  w.sampleRate = rate;
  w.bytesPerSecond = static_cast<std::uint32_t>(rate * w.blockAlign());
  for (int i = 0; i < frames; ++i) {
    const double x = amplitude * std::sin(2 * 3.14159265358979 * hertz * i / rate);
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        w.samples.push_back(static_cast<std::uint8_t>(std::lround(128 + 127 * x)));
      } else {
        const auto s =
            static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(32767 * x)));
        w.samples.push_back(static_cast<std::uint8_t>(s & 0xFF));
        w.samples.push_back(static_cast<std::uint8_t>(s >> 8));
      }
    }
  }
  return w;
}

TEST(OpenAlDevice, AllChannelsPlayAtOnce) {
  ASSERT_EQ(kNullBackEnd, 0);
  auto device = OpenAlDevice::openPlayback(kSources);
  ASSERT_TRUE(device->ready());
  EXPECT_EQ(device->sourceCount(), kSources);
  EXPECT_GE(device->monoSourceLimit(), kSources);
  // Every layout the reader accepts, ten seconds long so that none ends during the test.
  const WaveData sounds[] = {tone(1, 16, 22050, 220500, 440, 0.1),
                             tone(2, 8, 11025, 110250, 300, 0.1), tone(1, 8, 8000, 80000, 200, 0.1),
                             tone(2, 16, 44100, 441000, 500, 0.1)};
  for (int s = 0; s < kSources; ++s) {
    ASSERT_TRUE(device->setSamples(s, &sounds[s % 4])) << "source " << s;
    device->play(s, s % 2 == 1);
  }
  for (int s = 0; s < kSources; ++s) {
    EXPECT_TRUE(device->playing(s)) << "source " << s;
    EXPECT_EQ(device->looping(s), s % 2 == 1) << "source " << s;
  }
}

TEST(OpenAlDevice, StopRewindAndNewSamples) {
  auto device = OpenAlDevice::openPlayback(kSources);
  ASSERT_TRUE(device->ready());
  const WaveData sound = tone(1, 16, 22050, 220500, 440, 0.1);
  ASSERT_TRUE(device->setSamples(5, &sound));
  device->play(5, false);
  EXPECT_TRUE(device->playing(5));
  device->stop(5);
  EXPECT_FALSE(device->playing(5));
  device->play(5, true);
  EXPECT_TRUE(device->looping(5));
  // New samples stop the source and free the old copy, even while it plays.
  ASSERT_TRUE(device->setSamples(5, &sound));
  EXPECT_FALSE(device->playing(5));
  ASSERT_TRUE(device->setSamples(5, nullptr));
  device->play(5, false);
  EXPECT_FALSE(device->playing(5));
  // Numbers outside the sources do nothing.
  device->play(-1, false);
  device->play(kSources, false);
  EXPECT_FALSE(device->playing(kSources));
  EXPECT_FALSE(device->setSamples(kSources, &sound));
}

TEST(OpenAlDevice, SamplesTheDeviceRefusesLeaveTheSourceEmpty) {
  auto device = OpenAlDevice::openPlayback(kSources);
  ASSERT_TRUE(device->ready());
  WaveData noRate = tone(1, 16, 22050, 2205, 440, 0.1);
  noRate.sampleRate = 0;  // OpenAL takes no buffer without a rate
  EXPECT_FALSE(device->setSamples(2, &noRate));
  device->play(2, true);
  EXPECT_FALSE(device->playing(2));
}

TEST(OpenAlDevice, OutputRateAndReopen) {
  auto device = OpenAlDevice::openPlayback(kSources);
  ASSERT_TRUE(device->ready());
  const WaveData sound = tone(1, 16, 22050, 220500, 440, 0.1);
  ASSERT_TRUE(device->setSamples(0, &sound));
  device->play(0, true);
  EXPECT_TRUE(device->setOutputRate(22050));
  EXPECT_EQ(device->outputRate(), 22050);
  EXPECT_TRUE(device->playing(0));
  EXPECT_TRUE(device->reopen());
  EXPECT_TRUE(device->ready());
  EXPECT_EQ(device->sourceCount(), kSources);
  device->play(0, false);
  EXPECT_FALSE(device->playing(0));  // empty again
}

// The loopback device renders exactly what the sources play: the level follows the gain
// and the pitch shortens the sound.
struct Rendered {
  int peak = 0;         // largest left-channel sample
  int soundFrames = 0;  // frames from the first to the last audible one
};

Rendered renderAll(OpenAlDevice& device, int frames) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
  device.render(out);
  Rendered r;
  int first = -1;
  int last = -1;
  for (int i = 0; i < frames; ++i) {
    const int left = out[static_cast<std::size_t>(i) * 2];
    r.peak = std::max(r.peak, std::abs(left));
    if (std::abs(left) > 200) {
      if (first < 0)
        first = i;
      last = i;
    }
  }
  r.soundFrames = first < 0 ? 0 : last - first + 1;
  return r;
}

TEST(OpenAlDevice, LoopbackRendersAtTheGainAndPitchAsked) {
  auto device = OpenAlDevice::openLoopback(kSources, 44100);
  ASSERT_TRUE(device->ready());
  EXPECT_EQ(device->outputRate(), 44100);
  EXPECT_FALSE(device->setOutputRate(22050));  // the reader's rate stays
  // 0.5 s of 441 Hz at a quarter of full scale.
  const WaveData sound = tone(1, 16, 22050, 11025, 441, 0.25);
  ASSERT_TRUE(device->setSamples(0, &sound));
  device->play(0, false);
  const Rendered full = renderAll(*device, 44100);
  EXPECT_FALSE(device->playing(0));
  EXPECT_NEAR(full.soundFrames, 22050, 100);

  device->setGain(0, 0.5f);
  device->setPitch(0, 2.0f);
  device->rewind(0);
  device->play(0, false);
  const Rendered half = renderAll(*device, 44100);
  EXPECT_NEAR(half.peak, full.peak * 0.5, full.peak * 0.02);
  EXPECT_NEAR(half.soundFrames, 11025, 100);
}

}  // namespace
}  // namespace kestro
