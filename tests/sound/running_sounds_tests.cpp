// A scripted drive of the fixture train with the sound bank on OpenAL Soft's null back
// end: each channel's state, volume and pitch read back at chosen ticks against the
// running-sound rules on the traced speed and position.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "data/rounding.h"
#include "drive/drive_script.h"
#include "drive/virtual_clock.h"
#include "null_back_end.h"
#include "platform/openal/openal_device.h"
#include "sound_drive.h"

namespace kestro {
namespace {

using test::SoundDrive;

// What one channel did at one tick.
struct ChannelAt {
  int status = 0;
  int volume = 0;
  int frequency = 0;
};

// What the drive and its channels were at the end of one tick.
struct TickRecord {
  std::int64_t ms = 0;
  long double speed = 0;
  long double position = 0;
  std::vector<ChannelAt> channels;

  const ChannelAt& channel(int c) const { return channels.at(static_cast<std::size_t>(c)); }
};

// L(x): the volume of a fraction x of full amplitude, hundredths of a decibel.
int curve(long double x) {
  return static_cast<int>(roundEven(std::log10(x) * 2000));
}

// Frequency of a channel of base rate playing at factor f.
int hertz(int rate, long double f) {
  return static_cast<int>(std::trunc(rate * static_cast<double>(f)));
}

class RunningSounds : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(test::kNullBackEnd, 0); }

  // Runs the script for seconds and records every tick.
  std::vector<TickRecord> drive(const std::string& script, int seconds) {
    SoundDrive& d = *drive_;
    EXPECT_TRUE(d.bank().deviceReady());
    std::istringstream in(script);
    VirtualClock clock(d.session());
    std::vector<TickRecord> ticks;
    clock.setStepObserver([&](DriveClock::Step step, std::int64_t ms) {
      if (step != DriveClock::Step::Tick)
        return;
      TickRecord r{ms, d.state().speed, d.state().position, {}};
      for (int c = 0; c < SoundChannels::kChannelCount; ++c)
        r.channels.push_back(
            {d.bank().channelStatus(c), d.bank().getVolume(c), d.bank().frequency(c)});
      ticks.push_back(r);
    });
    ScriptPlayer player(d.session(), clock, readDriveScript(in));
    player.runUntil(d.lock(), seconds * 1000);
    return ticks;
  }

  const TickRecord& at(const std::vector<TickRecord>& ticks, std::int64_t ms) {
    for (const TickRecord& r : ticks) {
      if (r.ms == ms)
        return r;
    }
    ADD_FAILURE() << "no tick at " << ms;
    return ticks.front();
  }

  test::SoundFolder folder_;
  std::unique_ptr<SoundDrive> drive_ = std::make_unique<SoundDrive>(
      folder_, OpenAlDevice::openPlayback(SoundChannels::kChannelCount));
};

// The driver releases the brakes, opens the doors at a standstill, then the speed is set
// to 20, 60 and 90 km/h with Shift+F12; the train rolls past the level-crossing bell.
constexpr const char* kScript = R"(
300 5
400 d
2000 Shift+F12
2000 Shift+F12
3000 4
3500 release 4
4000 Shift+F12
4000 Shift+F12
4000 Shift+F12
4000 Shift+F12
6000 Shift+F12
6000 Shift+F12
6000 Shift+F12
)";

TEST_F(RunningSounds, MotorPitchFollowsTheSpeedCurveAtThreeSpeeds) {
  const auto ticks = drive(kScript, 7);
  // The always-on motor sound: pitch 0.5, 1.0, 2.0 at 0, 40 and 100 km/h.
  const int rate = 9000;
  for (const std::int64_t ms : {2100, 4100, 6100}) {
    const TickRecord& r = at(ticks, ms);
    const long double v = r.speed;
    const long double pitch = v <= 40 ? 0.5L + 0.5L * v / 40 : 1.0L + (v - 40) / 60;
    EXPECT_EQ(r.channel(test::kMotorAlways).frequency, hertz(rate, pitch)) << ms << " " << v;
    EXPECT_EQ(r.channel(test::kMotorAlways).status, 5) << ms;
  }
  // The train coasts, slowing a little from each speed it was set to.
  EXPECT_NEAR(static_cast<double>(at(ticks, 2100).speed), 20, 2);
  EXPECT_NEAR(static_cast<double>(at(ticks, 4100).speed), 60, 5);
  EXPECT_NEAR(static_cast<double>(at(ticks, 6100).speed), 90, 10);
  // The power motor sound's gain never rose without power: it keeps silent.
  EXPECT_EQ(at(ticks, 6100).channel(test::kMotorPower).volume, -10000);
}

TEST_F(RunningSounds, MotorVolumeFromLevelGainAndMaster) {
  const auto ticks = drive(kScript, 7);
  // With the brakes in effect the master gain rose to 100; once they are off it falls by 10
  // a tick to 10. Mode "always" keeps the gain at 100; the level is 60 to 80 % over 0..40.
  const TickRecord& r = at(ticks, 2100);
  const long double level = 60 + 20 * r.speed / 40;
  const int expected = static_cast<int>(roundEven(std::log10(level * 100 * 10 / 1e6L) * 1660));
  EXPECT_EQ(r.channel(test::kMotorAlways).volume, expected);
  EXPECT_EQ(drive_->state().motorMaster, 10);
}

TEST_F(RunningSounds, RunningNoiseCrossfadesBetweenSpeedBands) {
  const auto ticks = drive(kScript, 7);
  for (const std::int64_t ms : {1000, 2100, 2500, 4100, 5000, 6100, 6900}) {
    const TickRecord& r = at(ticks, ms);
    const int u = static_cast<int>(roundEven(std::fabs(r.speed)));
    const int b = u / 10;
    const int m = u % 10;
    SCOPED_TRACE(testing::Message() << ms << " ms at " << u << " km/h");
    EXPECT_EQ(r.channel(b).status, 5);
    EXPECT_EQ(r.channel(b + 1).status, 5);
    EXPECT_EQ(r.channel(b).frequency, 8000 + 100 * b) << "the band's own sound";
    if (b >= 1) {
      EXPECT_EQ(r.channel(b).volume, curve(std::max(100 - 10 * m, 1) / 100.0L));
    }
    EXPECT_EQ(r.channel(b + 1).volume, curve(std::max(10 * m, 1) / 100.0L));
    if (b >= 2) {
      EXPECT_EQ(r.channel(b - 1).status, 0);
    }
    EXPECT_EQ(r.channel(b + 2).status, 0);
  }
}

TEST_F(RunningSounds, BrakeReleaseAirWhileTheDeepStepIsStillInEffect) {
  const auto ticks = drive(kScript, 2);
  // The handle went to 0 at 300 ms; the emergency step stays in effect for the brake
  // delay of 30 fast steps, and the release sound of that step plays once at the tick.
  EXPECT_EQ(at(ticks, 200).channel(test::kRelease).status, 0);
  EXPECT_EQ(at(ticks, 400).channel(test::kRelease).status, 1);
  EXPECT_EQ(at(ticks, 1900).channel(test::kRelease).status, 1) << "played once, not restarted";
  EXPECT_EQ(drive_->state().activeBrakeNotch, 0);
}

TEST_F(RunningSounds, DopplerPitchAndVolumeOfThePassingBell) {
  const auto ticks = drive(kScript, 12);
  const long double source = static_cast<long double>(drive_->line().dopplers[0].sourceDistance);
  const long double range = drive_->line().dopplers[0].audibleRange;
  int ahead = 0;
  int behind = 0;
  bool leftRange = false;
  for (const TickRecord& r : ticks) {
    const long double toward = source - r.position;
    const ChannelAt& bell = r.channel(test::kBell);
    if (std::fabs(toward) > range) {
      if (ahead > 0)
        leftRange = true;
      EXPECT_EQ(bell.status, 0) << r.ms;
      continue;
    }
    const long double c = std::cos(std::atan(300 / toward));
    const long double pitch =
        toward > 0 ? 1220 / (1220 - c * r.speed) : 1220 / (1220 + c * r.speed);
    EXPECT_EQ(bell.status, 5) << r.ms;
    EXPECT_EQ(bell.frequency, hertz(11000, pitch)) << r.ms;
    EXPECT_EQ(bell.volume, curve((range - std::fabs(toward)) / range)) << r.ms;
    (toward > 0 ? ahead : behind) += 1;
    // Higher than recorded while the train runs towards the bell, lower once past it.
    if (toward > 0) {
      EXPECT_GT(bell.frequency, 11000) << r.ms;
    } else {
      EXPECT_LT(bell.frequency, 11000) << r.ms;
    }
  }
  EXPECT_GT(ahead, 3);
  EXPECT_GT(behind, 3);
  EXPECT_TRUE(leftRange);
}

TEST_F(RunningSounds, DoorChimesAndTheBuzzerHeldFromItsKey) {
  const auto ticks = drive(kScript, 4);
  // 'd' at a standstill opens the doors with their chime; moving off at 20 km/h closes
  // them with the closing chime.
  EXPECT_EQ(at(ticks, 300).channel(test::kDoorOpen).status, 0);
  EXPECT_EQ(at(ticks, 500).channel(test::kDoorOpen).status, 1);
  EXPECT_EQ(at(ticks, 1900).channel(test::kDoorClose).status, 0);
  EXPECT_EQ(at(ticks, 2100).channel(test::kDoorClose).status, 1);
  // The buzzer loops from the press of '4' to its release.
  EXPECT_EQ(at(ticks, 2900).channel(test::kBuzzer).status, 0);
  EXPECT_EQ(at(ticks, 3100).channel(test::kBuzzer).status, 5);
  EXPECT_EQ(at(ticks, 3400).channel(test::kBuzzer).status, 5);
  EXPECT_EQ(at(ticks, 3600).channel(test::kBuzzer).status, 0);
}

TEST_F(RunningSounds, PowerMotorSoundFadesOutAfterThePowerIsOff) {
  // Brakes off, one notch from 0.5 s, off again at 2 s.
  const auto ticks = drive("300 5\n500 z\n2000 a\n", 5);
  EXPECT_GT(at(ticks, 1900).channel(test::kMotorPower).volume, -3000) << "powering";
  EXPECT_EQ(at(ticks, 1900).channel(test::kMotorPower).status, 5);
  // Its gain falls by 10 a tick from 100; at 10 and below the sound is silent.
  int fading = 0;
  for (const TickRecord& r : ticks) {
    if (r.ms > 2000 && r.channel(test::kMotorPower).volume != -10000)
      ++fading;
  }
  EXPECT_GE(fading, 8);
  EXPECT_LE(fading, 10);
  EXPECT_EQ(at(ticks, 5000).channel(test::kMotorPower).volume, -10000);
}

TEST_F(RunningSounds, HornSequenceWhileItsKeyIsHeldAndItsEndOnRelease) {
  // '3' held from 1 s to 3 s. The parts are 1 s long and follow each other after 15
  // clock ticks (half a second) at the earliest, while the one before still sounds; they
  // end in drive time, so the first sustain, over at 2.6 s, takes its turn again at 2.8 s
  // and the end follows half a second after that.
  const auto ticks = drive("1000 3\n3000 release 3\n", 4);
  const auto firstTick = [&](int channel) -> std::int64_t {
    for (const TickRecord& r : ticks) {
      if (r.channel(channel).status == 1)
        return r.ms;
    }
    return -1;
  };
  EXPECT_EQ(firstTick(test::kHorn1), 1000);
  EXPECT_EQ(firstTick(test::kHorn1 + 1), 1600) << "the first sustain";
  EXPECT_EQ(firstTick(test::kHorn1 + 2), 2200) << "the second sustain";
  EXPECT_EQ(at(ticks, 2500).channel(test::kHorn1 + 1).status, 1);
  EXPECT_EQ(at(ticks, 2600).channel(test::kHorn1 + 1).status, 0) << "its second over";
  EXPECT_EQ(at(ticks, 2800).channel(test::kHorn1 + 1).status, 1) << "the sustains take turns";
  EXPECT_EQ(firstTick(test::kHorn4), 3300) << "the end once the key is let go";
  EXPECT_FALSE(drive_->state().hornKeyHeld);
}

}  // namespace
}  // namespace kestro
