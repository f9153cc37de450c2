#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "null_back_end.h"
#include "platform/openal/openal_device.h"
#include "riff_wave.h"
#include "sound/sound_bank.h"

namespace kestro {
namespace {

constexpr int kChannels = SoundChannels::kChannelCount;

LoadedSound toneSound(int rate, int frames, int channels = 1, int bits = 16) {
  const test::PcmFormat f{channels, bits, rate};
  return LoadedSound{
      WaveData{channels, bits, rate, f.bytesPerSecond(), test::toneSamples(f, frames, 441, 0.25)}};
}

std::unique_ptr<SoundBank> playbackBank() {
  return std::make_unique<SoundBank>(OpenAlDevice::openPlayback(kChannels));
}

TEST(SoundBank, StatusOfOnceLoopedAndStopped) {
  ASSERT_EQ(test::kNullBackEnd, 0);
  auto bank = playbackBank();
  ASSERT_TRUE(bank->deviceReady());
  const LoadedSound sound = toneSound(22050, 220500);  // 10 s: plays through the test
  bank->bindChannel(7, &sound);
  EXPECT_EQ(bank->channelStatus(7), 0);
  bank->playOnce(7);
  EXPECT_EQ(bank->channelStatus(7), 1);
  EXPECT_EQ(bank->status(7), ChannelStatus::PlayingOnce);
  bank->playLooped(7);
  EXPECT_EQ(bank->channelStatus(7), 5);
  EXPECT_EQ(bank->status(7), ChannelStatus::Looping);
  bank->stop(7);
  EXPECT_EQ(bank->channelStatus(7), 0);
  // The interface the rules use: play keeps the mode asked for.
  bank->play(7, true);
  EXPECT_EQ(bank->channelStatus(7), 5);
}

// Whether a channel plays is counted in drive time, not asked of the device: here the
// null back end has played next to nothing of the sounds while drive time runs on.
TEST(SoundBank, ASoundPlayedOnceEndsWhenItsFramesHavePlayedInDriveTime) {
  auto bank = playbackBank();
  const LoadedSound second = toneSound(8000, 8000);  // 1 s at its own rate
  for (int c = 0; c < 5; ++c)
    bank->bindChannel(c, &second);
  bank->setDriveTime(10000);
  bank->playOnce(0);
  bank->playOnce(1);
  bank->playLooped(2);
  bank->playOnce(3);
  bank->playOnce(4);
  bank->setDriveTime(10250);
  bank->setPitch(1, 2.0);  // the remaining 0.75 s of the sound in 0.375 s
  bank->play(3, false);    // still sounding: it keeps its place
  bank->stop(4);
  bank->play(4, false);  // stopped: from the beginning
  bank->setDriveTime(10624);
  EXPECT_EQ(bank->channelStatus(1), 1);
  bank->setDriveTime(10625);
  EXPECT_EQ(bank->channelStatus(1), 0) << "at twice the pitch from 250 ms on";
  bank->setDriveTime(10999);
  EXPECT_EQ(bank->channelStatus(0), 1);
  EXPECT_EQ(bank->channelStatus(3), 1);
  bank->setDriveTime(11000);
  EXPECT_EQ(bank->channelStatus(0), 0) << "its 8000 frames at 8000 Hz";
  EXPECT_EQ(bank->channelStatus(3), 0);
  EXPECT_EQ(bank->channelStatus(4), 1);
  bank->setDriveTime(11250);
  EXPECT_EQ(bank->channelStatus(4), 0);
  bank->setDriveTime(500000);
  EXPECT_EQ(bank->channelStatus(2), 5) << "a loop plays until it is stopped";
  // Drive time never goes back; an ended sound played again starts from its beginning.
  bank->setDriveTime(0);
  bank->play(0, false);
  bank->setDriveTime(500999);
  EXPECT_EQ(bank->channelStatus(0), 1);
  bank->setDriveTime(501000);
  EXPECT_EQ(bank->channelStatus(0), 0);
  // A loop switched to once plays to the end of the pass it is in.
  bank->setDriveTime(501300);
  bank->play(2, false);
  EXPECT_EQ(bank->channelStatus(2), 1);
  bank->setDriveTime(501999);
  EXPECT_EQ(bank->channelStatus(2), 1);
  bank->setDriveTime(502000);
  EXPECT_EQ(bank->channelStatus(2), 0);
}

TEST(SoundBank, OneSoundOnSeveralChannelsAndRebinding) {
  auto bank = playbackBank();
  const LoadedSound sound = toneSound(22050, 220500);
  bank->bindChannel(3, &sound);
  bank->bindChannel(4, &sound);
  bank->playLooped(3);
  bank->playOnce(4);
  bank->stop(3);
  EXPECT_EQ(bank->channelStatus(3), 0);
  EXPECT_EQ(bank->channelStatus(4), 1);
  // Binding again makes a fresh copy: silent, at full volume and the recorded pitch.
  bank->setVolume(4, -500);
  bank->setPitch(4, 1.5);
  bank->bindChannel(4, &sound);
  EXPECT_EQ(bank->channelStatus(4), 0);
  EXPECT_EQ(bank->getVolume(4), 0);
  EXPECT_EQ(bank->frequency(4), 22050);
  // No sound, or one that plays nothing, leaves the channel empty.
  bank->bindChannel(4, nullptr);
  EXPECT_FALSE(bank->hasSound(4));
  const LoadedSound missing;
  bank->bindChannel(3, &missing);
  EXPECT_FALSE(bank->hasSound(3));
  bank->playLooped(3);
  EXPECT_EQ(bank->channelStatus(3), 0);
}

TEST(SoundBank, AllChannelsPlayAtOnce) {
  auto bank = playbackBank();
  const LoadedSound sounds[] = {toneSound(22050, 220500), toneSound(11025, 110250, 2, 8),
                                toneSound(44100, 441000, 2, 16)};
  for (int c = 0; c < kChannels; ++c)
    bank->bindChannel(c, &sounds[c % 3]);
  for (int c = 0; c < kChannels; ++c)
    bank->playLooped(c);
  for (int c = 0; c < kChannels; ++c)
    EXPECT_EQ(bank->channelStatus(c), 5) << "channel " << c;
}

TEST(SoundBank, VolumeAndFrequencyRangesAndRecordedValues) {
  auto bank = playbackBank();
  const LoadedSound sound = toneSound(22050, 22050);
  bank->bindChannel(0, &sound);
  EXPECT_EQ(bank->baseRate(0), 22050);
  bank->setPitch(0, 0.5);
  EXPECT_EQ(bank->frequency(0), 11025);
  bank->setPitch(0, 1.0001);  // 22052.2 truncated
  EXPECT_EQ(bank->frequency(0), 22052);
  bank->setPitch(0, 0.0);  // standstill: 0 Hz is refused
  EXPECT_EQ(bank->frequency(0), 22052);
  // A refused value is not taken: the channel keeps the last one it accepted, for what
  // sounds and for everything that reads it back (the rules fading a sound, the monitor).
  bank->setFrequency(0, 99);
  EXPECT_EQ(bank->frequency(0), 22052);
  bank->setFrequency(0, 200001);
  EXPECT_EQ(bank->frequency(0), 22052);
  bank->setPitch(0, 1e300);  // far beyond any int
  EXPECT_EQ(bank->frequency(0), 22052);
  bank->setFrequency(0, 200000);
  EXPECT_EQ(bank->frequency(0), 200000);
  bank->setVolume(0, -300);
  bank->setVolume(0, -10001);
  EXPECT_EQ(bank->getVolume(0), -300);
  bank->setVolume(0, 1);
  EXPECT_EQ(bank->getVolume(0), -300);
  bank->setVolume(0, -10000);
  EXPECT_EQ(bank->getVolume(0), -10000);
}

TEST(SoundBank, ChannelsOutsideTheDeviceAreIgnored) {
  auto bank = playbackBank();
  const LoadedSound sound = toneSound(22050, 22050);
  for (const int channel : {-1, kChannels, 1000, -2147483647 - 1}) {
    bank->bindChannel(channel, &sound);
    bank->playLooped(channel);
    bank->setVolume(channel, -100);
    bank->setPitch(channel, 2);
    bank->stop(channel);
    EXPECT_EQ(bank->channelStatus(channel), 0);
    EXPECT_FALSE(bank->hasSound(channel));
    EXPECT_EQ(bank->getVolume(channel), 0);
  }
  // A channel without a sound is silent too.
  bank->playOnce(9);
  EXPECT_EQ(bank->channelStatus(9), 0);
  EXPECT_EQ(bank->soundLength(-1), 0);
  EXPECT_EQ(bank->soundLength(100), 0);
}

TEST(SoundBank, ResetEmptiesEveryChannel) {
  auto bank = playbackBank();
  const LoadedSound sound = toneSound(22050, 220500);
  bank->bindChannel(1, &sound);
  bank->playLooped(1);
  bank->setOutputFormat();
  EXPECT_EQ(bank->channelStatus(1), 5);
  EXPECT_TRUE(bank->resetDevice());
  EXPECT_TRUE(bank->deviceReady());
  EXPECT_FALSE(bank->hasSound(1));
  bank->bindChannel(1, &sound);
  bank->playOnce(1);
  EXPECT_EQ(bank->channelStatus(1), 1);
}

TEST(SoundBank, WithoutADeviceEverythingIsSilent) {
  SoundBank bank(nullptr);
  EXPECT_FALSE(bank.deviceReady());
  const LoadedSound sound = toneSound(22050, 22050);
  bank.bindChannel(0, &sound);
  bank.playLooped(0);
  bank.setVolume(0, -100);
  bank.setOutputFormat();
  EXPECT_FALSE(bank.hasSound(0));
  EXPECT_EQ(bank.channelStatus(0), 0);
  EXPECT_EQ(bank.getVolume(0), 0);
  EXPECT_FALSE(bank.resetDevice());
}

// What the channel really gives out, rendered through the loopback device.
struct Output {
  int peak = 0;
  int frames = 0;  // from the first audible frame to the last
};

Output render(OpenAlDevice& device, int frames) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
  device.render(out);
  Output o;
  int first = -1;
  for (int i = 0; i < frames; ++i) {
    const int left = std::abs(out[static_cast<std::size_t>(i) * 2]);
    o.peak = std::max(o.peak, left);
    if (left > 100) {
      first = first < 0 ? i : first;
      o.frames = i - first + 1;
    }
  }
  return o;
}

TEST(SoundBank, RefusedVolumeAndPitchKeepWhatSounds) {
  auto owned = OpenAlDevice::openLoopback(kChannels, 44100);
  OpenAlDevice& device = *owned;
  SoundBank bank(std::move(owned));
  ASSERT_TRUE(bank.deviceReady());
  const LoadedSound sound = toneSound(22050, 11025);  // 0.5 s
  bank.bindChannel(0, &sound);
  bank.playOnce(0);
  const Output full = render(device, 44100);
  EXPECT_NEAR(full.frames, 22050, 50);

  // -6 dB halves the amplitude; an octave up halves the length.
  bank.setVolume(0, -602);
  bank.setPitch(0, 2.0);
  bank.setVolume(0, -10001);
  bank.setVolume(0, 1);
  bank.setFrequency(0, 99);
  bank.setFrequency(0, 200001);
  bank.playOnce(0);
  const Output halved = render(device, 44100);
  EXPECT_NEAR(halved.peak, full.peak * std::pow(10.0, -602 / 2000.0), full.peak * 0.01);
  EXPECT_NEAR(halved.frames, 11025, 50);

  bank.setVolume(0, -10000);  // silent
  bank.playOnce(0);
  EXPECT_LT(render(device, 44100).peak, 2);
}

TEST(SoundBank, AReboundChannelSoundsAtFullVolumeAndTheRecordedPitch) {
  auto owned = OpenAlDevice::openLoopback(kChannels, 44100);
  OpenAlDevice& device = *owned;
  SoundBank bank(std::move(owned));
  ASSERT_TRUE(bank.deviceReady());
  const LoadedSound sound = toneSound(22050, 11025);  // 0.5 s
  bank.bindChannel(0, &sound);
  bank.playOnce(0);
  const Output full = render(device, 44100);
  bank.setVolume(0, -2000);
  bank.setPitch(0, 2.0);
  // The fresh copy is what the bank reports: volume 0 at the sound's own rate.
  bank.bindChannel(0, &sound);
  ASSERT_EQ(bank.getVolume(0), 0);
  ASSERT_EQ(bank.frequency(0), 22050);
  bank.playOnce(0);
  const Output again = render(device, 44100);
  EXPECT_NEAR(again.peak, full.peak, full.peak * 0.01);
  EXPECT_NEAR(again.frames, 22050, 50);
}

}  // namespace
}  // namespace kestro
