// Pausing a drive with the real sound bank: the channels it stopped start again from
// their beginnings, once or looping as they were.
#include <gtest/gtest.h>

#include "drive/drive_session.h"
#include "platform/openal/openal_device.h"
#include "riff_wave.h"
#include "sound/sound_bank.h"

namespace kestro {
namespace {

TEST(PauseWithSoundBank, ResumeRestartsTheStoppedChannelsFromTheirBeginnings) {
  auto owned = OpenAlDevice::openLoopback(SoundChannels::kChannelCount, 8000);
  OpenAlDevice& device = *owned;
  SoundBank bank(std::move(owned));
  ASSERT_TRUE(bank.deviceReady());
  const test::PcmFormat f{1, 8, 8000};
  const LoadedSound fiveSeconds{
      WaveData{1, 8, 8000, f.bytesPerSecond(), test::Bytes(5 * 8000, 128)}};
  bank.bindChannel(3, &fiveSeconds);
  bank.bindChannel(5, &fiveSeconds);
  bank.bindChannel(7, &fiveSeconds);
  DriveData data;
  data.sound = &bank;
  DriveSession session(data);
  const DriveLock lock = session.lock();
  session.initialiseDrive(lock);

  // Drive time passes as the device mixes it; the bank counts what plays in drive time.
  std::vector<std::int16_t> mix;
  std::int64_t driveMs = 0;
  const auto mixSeconds = [&](double seconds) {
    mix.assign(static_cast<std::size_t>(seconds * 8000) * 2, 0);
    device.render(mix);
    driveMs += static_cast<std::int64_t>(seconds * 1000);
    bank.setDriveTime(driveMs);
  };
  bank.playLooped(3);
  bank.playOnce(5);
  mixSeconds(2);
  session.start1Click(lock);  // pause
  EXPECT_EQ(bank.channelStatus(3), 0);
  EXPECT_EQ(bank.channelStatus(5), 0);
  mixSeconds(10);
  session.start1Click(lock);  // resume
  EXPECT_EQ(bank.channelStatus(3), 5);
  EXPECT_EQ(bank.channelStatus(5), 1);
  EXPECT_EQ(bank.channelStatus(7), 0);
  // From its beginning: 4.5 s later the once-sound still plays; at 5 s it is over.
  mixSeconds(4.5);
  EXPECT_EQ(bank.channelStatus(5), 1);
  mixSeconds(0.6);
  EXPECT_EQ(bank.channelStatus(5), 0);
  EXPECT_EQ(bank.channelStatus(3), 5);
}

}  // namespace
}  // namespace kestro
