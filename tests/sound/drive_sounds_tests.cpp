/*
 * Loads the sounds a vehicle and a line name into a SoundBank on OpenAL Soft's null back end, then
 * checks where they land and what a failed one leaves behind. A test writes small wave files into
 * a scratch folder, fills vehicle_ and line_ with names and calls load(); the checks read the bank
 * it leaves. Channels run in one row: running, environment and motor sounds, an empty channel, the
 * call-out channel. A count in an early group therefore shifts the groups after it.
 */
#include <gtest/gtest.h>

#include "null_back_end.h"
#include "platform/openal/openal_device.h"
#include "riff_wave.h"
#include "scratch_dir.h"
#include "sound/drive_sounds.h"

namespace kestro {
namespace {

// Every sound file gets its own sample rate, so the rate a channel plays at tells which
// file is bound to it.
class DriveSounds : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(test::kNullBackEnd, 0);
    bank_ = std::make_unique<SoundBank>(OpenAlDevice::openPlayback(SoundChannels::kChannelCount));
    ASSERT_TRUE(bank_->deviceReady());
  }

  // A sound of seconds at rate in folder dir, under the name the data file gives.
  std::string sound(const std::filesystem::path& dir, const std::string& name, int rate,
                    double seconds = 0.1) {
    // One channel of 8 bits makes one byte per frame, so rate x seconds is the size in bytes: 8000
    // Hz for 0.1 s gives 800. The value 128 is silence in unsigned 8-bit samples.
    const test::PcmFormat f{1, 8, rate};
    test::writeBytes(
        dir / name,
        test::canonicalWave(f, test::Bytes(static_cast<std::size_t>(rate * seconds), 128)));
    return name;
  }

  std::vector<std::string> load() {
    return loadDriveSounds(*bank_, {vehicle_.get(), &line_, vehicleDir(), baseDir()},
                           [&](std::string_view text) { phases_.emplace_back(text); });
  }

  std::filesystem::path baseDir() const { return dir_.path(); }
  std::filesystem::path vehicleDir() const { return dir_.path() / "train"; }

  test::ScratchDir dir_{"drive-sounds"};
  std::unique_ptr<VehicleParams> vehicle_ = std::make_unique<VehicleParams>();
  LineData line_;
  std::unique_ptr<SoundBank> bank_;
  std::vector<std::string> phases_;
};

TEST_F(DriveSounds, ChannelPlanOfRunningEnvironmentAndMotorSounds) {
  for (int i = 0; i < 10; ++i)
    vehicle_->driveSounds[static_cast<std::size_t>(i)] =
        sound(vehicleDir(), "run" + std::to_string(i) + ".wav", 8000 + i);
  vehicle_->driveSoundCount = 10;
  for (int i = 0; i < 4; ++i)
    vehicle_->motorSounds[static_cast<std::size_t>(i)].fileName =
        sound(vehicleDir(), "motor" + std::to_string(i) + ".wav", 9000 + i);
  vehicle_->motorSoundCount = 4;
  // Names as written on Windows, in another letter case; entry 1 empty; entry 2 2.5 s.
  sound(baseDir() / "Snd", "Station.wav", 10000, 1);
  sound(baseDir() / "Snd", "Depart.wav", 10002, 2.5);
  line_.envSounds = {"snd\\STATION.WAV", "", "SND\\depart.wav"};
  // kankoFiles and kankoRows share one numbering of voices: file 0 is voice 0, while row 0 is
  // voice 22, as the binds at the end show.
  line_.kankoFiles[0] = sound(baseDir(), "k0.wav", 11000);
  line_.kankoRows = {Kanko{0, sound(baseDir(), "k22.wav", 11022)}};

  EXPECT_EQ(load(), std::vector<std::string>{});
  EXPECT_EQ(phases_, (std::vector<std::string>{
                         std::string(kLoadingRunningSounds), std::string(kLoadingEnvironmentSounds),
                         std::string(kLoadingCallouts), std::string(kBindingSounds)}));
  // 10 running sounds take 0 to 9, 3 environment entries 10 to 12 and 4 motor sounds 13 to 16;
  // then come the empty channel 17 and the call-out channel 18.
  const ChannelPlan& plan = bank_->plan();
  EXPECT_EQ(plan.environmentChannel(2), 12);
  EXPECT_EQ(plan.motorFirst, 13);
  EXPECT_EQ(plan.emptyChannel, 17);
  EXPECT_EQ(plan.calloutChannel, 18);
  EXPECT_TRUE(plan.fits());
  for (int c = 0; c < 10; ++c)
    EXPECT_EQ(bank_->baseRate(c), 8000 + c) << c;
  EXPECT_EQ(bank_->baseRate(10), 10000);
  EXPECT_FALSE(bank_->hasSound(11));  // the empty entry keeps its number
  EXPECT_EQ(bank_->baseRate(12), 10002);
  for (int c = 13; c < 17; ++c)
    EXPECT_EQ(bank_->baseRate(c), 9000 + c - 13) << c;
  EXPECT_FALSE(bank_->hasSound(17));
  EXPECT_FALSE(bank_->hasSound(18));
  // Lengths are whole seconds, asked by environment entry and not by channel: entry 0 is the sound
  // on channel 10.
  EXPECT_EQ(bank_->soundLength(0), 1);
  EXPECT_EQ(bank_->soundLength(1), 0);
  EXPECT_EQ(bank_->soundLength(2), 2);  // 2.5 s, truncated
  for (int c = 0; c < SoundChannels::kChannelCount; ++c)
    EXPECT_EQ(bank_->channelStatus(c), 0) << c;

  // The call-out channel takes one voice after the other.
  ASSERT_TRUE(bank_->bindCalloutVoice(VoiceTable::Callout, 22));
  EXPECT_EQ(bank_->baseRate(18), 11022);
  bank_->playOnce(18);
  EXPECT_EQ(bank_->channelStatus(18), 1);
  // Bound right after voice 22 was started, with no stop() between: the bind itself replaces what
  // the channel holds.
  ASSERT_TRUE(bank_->bindCalloutVoice(VoiceTable::Callout, 0));
  EXPECT_EQ(bank_->baseRate(18), 11000);
  EXPECT_FALSE(bank_->bindCalloutVoice(VoiceTable::Callout, 1));  // no file named
  EXPECT_FALSE(bank_->bindCalloutVoice(VoiceTable::OtherCallout, 0));
}

TEST_F(DriveSounds, MissingFilesStaySilentAndOnlyEnvironmentSoundsSayWhy) {
  vehicle_->driveSounds[0] = "gone.wav";
  vehicle_->driveSounds[1] = sound(vehicleDir(), "broken.wav", 8000);
  test::writeBytes(vehicleDir() / "broken.wav", test::Bytes{'R', 'I', 'F', 'F'});
  vehicle_->driveSoundCount = 2;
  line_.envSounds = {"nothing.wav", sound(baseDir(), "ok.wav", 8000, 3)};
  test::writeBytes(baseDir() / "zero.wav",
                   test::riffWave({{"fmt ",
                                    [] {
                                      test::Bytes b = test::fmtBody({1, 8, 8000});
                                      // Bytes 8 to 11 of the fmt body are the average bytes per
                                      // second, the divisor of a length in seconds; 0 there leaves
                                      // the samples and their rate usable.
                                      std::fill(b.begin() + 8, b.begin() + 12, 0);
                                      return b;
                                    }(),
                                    {}},
                                   {"data", test::Bytes(100, 128), {}}}));
  line_.envSounds.push_back("zero.wav");
  // Folders where sounds are named: the same as a file that cannot be read.
  std::filesystem::create_directories(baseDir() / "folder.wav");
  std::filesystem::create_directories(vehicleDir() / "motor.wav");
  line_.envSounds.push_back("folder.wav");
  line_.kankoFiles[0] = "folder.wav";
  vehicle_->motorSounds[0].fileName = "motor.wav";
  vehicle_->motorSoundCount = 1;

  std::vector<std::string> messages;
  ASSERT_NO_THROW(messages = load());
  // The two running sounds, the motor sound and the call-out fail without a word. The three
  // messages come in the order of the environment entries, and ok.wav adds none.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_NE(messages[0].find("nothing.wav"), std::string::npos) << messages[0];
  EXPECT_NE(messages[1].find("zero.wav"), std::string::npos) << messages[1];
  EXPECT_NE(messages[2].find("folder.wav"), std::string::npos) << messages[2];
  // Two running sounds put the environment entries on channels 2 to 5 and the motor sound on 6, so
  // 5 is folder.wav and 6 is motor.wav.
  EXPECT_FALSE(bank_->hasSound(5));
  EXPECT_FALSE(bank_->hasSound(6));
  EXPECT_EQ(bank_->soundLength(3), 0);
  EXPECT_FALSE(bank_->bindCalloutVoice(VoiceTable::Callout, 0));
  EXPECT_FALSE(bank_->hasSound(0));
  EXPECT_FALSE(bank_->hasSound(1));
  EXPECT_FALSE(bank_->hasSound(2));
  EXPECT_TRUE(bank_->hasSound(3));
  // Header says 0 bytes per second: no length, but the sound itself plays at its rate.
  EXPECT_TRUE(bank_->hasSound(4));
  EXPECT_EQ(bank_->soundLength(0), 0);
  EXPECT_EQ(bank_->soundLength(1), 3);
  EXPECT_EQ(bank_->soundLength(2), 0);
}

TEST_F(DriveSounds, TablesHoldTheirCapacityAndThePlanStopsAtChannel191) {
  // 150 running sounds: only the first 100 are loaded; channels 100 to 149 stay empty.
  const std::string run = sound(vehicleDir(), "run.wav", 8000);
  for (std::size_t i = 0; i < 150; ++i)
    vehicle_->driveSounds[i] = run;
  // The plan counts all 150, although only 100 are loaded: environment sounds start at 150, motor
  // sounds at 150 + 30 = 180, the empty channel is 200 and the call-out channel 201.
  vehicle_->driveSoundCount = 150;
  const std::string env = sound(baseDir(), "env.wav", 9000);
  line_.envSounds.assign(30, env);
  const std::string motor = sound(vehicleDir(), "motor.wav", 10000);
  for (std::size_t i = 0; i < 20; ++i)
    vehicle_->motorSounds[i].fileName = motor;
  vehicle_->motorSoundCount = 20;
  line_.otherKankos.assign(1200, "");
  // Entry 999 is the last the table holds; 1000 names the same readable file, so its absence can
  // come only from the limit.
  line_.otherKankos[999] = sound(baseDir(), "o.wav", 8000);
  line_.otherKankos[1000] = "o.wav";

  EXPECT_TRUE(load().empty());
  EXPECT_EQ(bank_->tables().driveWaves.size(), 100u);
  EXPECT_EQ(bank_->tables().otherCalloutVoices.size(), 1000u);
  EXPECT_NE(bank_->voice(VoiceTable::OtherCallout, 999), nullptr);
  EXPECT_EQ(bank_->voice(VoiceTable::OtherCallout, 1000), nullptr);
  EXPECT_TRUE(bank_->hasSound(99));
  EXPECT_FALSE(bank_->hasSound(100));
  EXPECT_FALSE(bank_->hasSound(149));
  EXPECT_EQ(bank_->baseRate(150), 9000);
  EXPECT_EQ(bank_->baseRate(180), 10000);  // motor sound 0
  EXPECT_EQ(bank_->baseRate(191), 10000);  // motor sound 11; 12 to 19 have no channel
  const ChannelPlan& plan = bank_->plan();
  EXPECT_FALSE(plan.fits());
  EXPECT_EQ(plan.calloutChannel, 201);
  // Voice 999 is loaded, as checked above, but channel 201 lies past 191, so the bind is refused;
  // asking that channel's status still gives 0.
  EXPECT_FALSE(bank_->bindCalloutVoice(VoiceTable::OtherCallout, 999));
  EXPECT_EQ(bank_->channelStatus(plan.calloutChannel), 0);
}

TEST_F(DriveSounds, WithoutVehicleOrLineNothingIsBound) {
  // A null vehicle and line count as no sounds, which leaves 0 for the empty channel and 1 for the
  // call-outs. The progress callback may be left out.
  loadDriveSounds(*bank_, {nullptr, nullptr, vehicleDir(), baseDir()});
  EXPECT_EQ(bank_->plan().calloutChannel, 1);
  for (int c = 0; c < SoundChannels::kChannelCount; ++c)
    EXPECT_FALSE(bank_->hasSound(c));
}

}  // namespace
}  // namespace kestro
