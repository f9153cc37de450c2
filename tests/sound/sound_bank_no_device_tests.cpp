#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/openal/openal_device.h"
#include "riff_wave.h"
#include "scratch_dir.h"
#include "sound/drive_sounds.h"

namespace kestro {
namespace {

// A machine without sound output: no back end OpenAL Soft knows opens.
const int kNoBackEnd = setenv("ALSOFT_DRIVERS", "no-such-output", 1);

TEST(SoundBankWithoutOutput, NotReadySilentAndStillMeasuresTheSounds) {
  ASSERT_EQ(kNoBackEnd, 0);
  auto device = OpenAlDevice::openPlayback(SoundChannels::kChannelCount);
  EXPECT_FALSE(device->ready());
  EXPECT_EQ(device->sourceCount(), 0);
  SoundBank bank(std::move(device));
  EXPECT_FALSE(bank.deviceReady());

  test::ScratchDir dir("no-output");
  test::writeBytes(dir.path() / "dep.wav",
                   test::canonicalWave({1, 8, 8000}, test::Bytes(8000 * 4, 128)));
  LineData line;
  line.envSounds = {"dep.wav"};
  EXPECT_TRUE(loadDriveSounds(bank, {nullptr, &line, dir.path(), dir.path()}).empty());
  // The start clock needs the length whether or not anything can be heard.
  EXPECT_EQ(bank.soundLength(0), 4);
  EXPECT_FALSE(bank.hasSound(0));
  bank.playLooped(0);
  bank.setVolume(0, -300);
  bank.setPitch(0, 1.5);
  bank.setOutputFormat();
  EXPECT_EQ(bank.channelStatus(0), 0);
  EXPECT_EQ(bank.getVolume(0), 0);
  EXPECT_FALSE(bank.resetDevice());
}

}  // namespace
}  // namespace kestro
