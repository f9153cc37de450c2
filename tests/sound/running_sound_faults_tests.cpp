// Degenerate data the running-sound rules meet: no volume or pitch may come from a
// division by zero or the logarithm of nothing, and the brake release sound needs a
// brake step in effect. Channels are a recording fake; the rules are called directly.
#include <gtest/gtest.h>

#include <cmath>

#include "core/drive_context.h"
#include "data/vehicle_params.h"
#include "recording_channels.h"
#include "route/line_data.h"
#include "sound/running_sound_rules.h"
#include "sound/running_sounds.h"

namespace kestro {
namespace {

using test::Channels;
using test::Rig;

// The curve is 2000 x log10(x), rounded to the nearest: 0.3 gives -1045.76 and so -1046. Whatever
// has no logarithm must end at -10000; a NaN compares false with everything, so a plain x <= 0
// test would not catch it.
TEST(VolumeCurve, NothingIsSilenceAndFullIsZero) {
  EXPECT_EQ(volumeCurve(1), 0);
  EXPECT_EQ(volumeCurve(0.3L), -1046);
  EXPECT_EQ(volumeCurve(0.01L), -4000);
  EXPECT_EQ(volumeCurve(0), -10000);
  EXPECT_EQ(volumeCurve(-0.5L), -10000);
  EXPECT_EQ(volumeCurve(std::nanl("")), -10000);
}

TEST(RunningSoundFaults, SquealWithoutLoseElecKeepsItsVolume) {
  Rig r;
  r.vehicle.soundSqueak = 5;
  // loseElec is a divisor in the volume formula; at 0 the loop still starts, but the volume stays
  // at the -700 put there beforehand.
  r.vehicle.loseElec = 0;
  r.state.bcTrailer = Fixed4(200);
  r.state.speed = 30;
  r.sound.volumes[5] = -700;
  playBrakeSqueal(r.context);
  EXPECT_EQ(r.sound.status(5), ChannelStatus::Looping);
  EXPECT_EQ(r.sound.volumes[5], -700);
  // With the speed to scale by: -500 x 500 x 30 / (5 x 200).
  r.vehicle.loseElec = 5;
  playBrakeSqueal(r.context);
  EXPECT_EQ(r.sound.volumes[5], -7500);
}

TEST(RunningSoundFaults, EqualCurvePointsLeaveTheMotorSoundAsItWas) {
  Rig r;
  r.vehicle.engineType = EngineType::kElectric;
  r.vehicle.motorSoundCount = 1;
  MotorSoundData& m = r.vehicle.motorSounds[0];
  m.playMode = 2;
  // With the points equal, the line between them would divide by 40 - 40, so no pitch is set and
  // the level keeps its 70. The recording setPitch() also fails the test on a value that is not
  // finite.
  m.point1 = 40;
  m.point2 = 40;
  m.point3 = 40;
  m.pitch1 = 1;
  m.pitch2 = 2;
  m.volume1 = 50;
  m.volume2 = 100;
  r.state.speed = 40;
  r.state.motorSoundLevel[0] = 70;
  updateRunningSounds(r.context);
  const int channel = channelPlanOf(r.context).motorChannel(0);
  EXPECT_EQ(r.sound.pitches.count(channel), 0u);
  EXPECT_EQ(r.state.motorSoundLevel[0], 70);
}

TEST(RunningSoundFaults, DieselCurveOfOnePointOnlyFades) {
  Rig r;
  r.vehicle.engineType = EngineType::kDiesel;
  r.vehicle.motorSoundCount = 1;
  MotorSoundData& m = r.vehicle.motorSounds[0];
  m.playMode = -1;
  m.point1 = 50;
  m.point3 = 50;
  m.volume1 = 80;
  m.volume3 = 80;
  // The fade covers the 10 below point1: (45 - 40) / 10 of volume 80 is 40. It needs no second
  // point, whereas the pitch does.
  r.state.engineRpm = 45;
  updateRunningSounds(r.context);
  const int channel = channelPlanOf(r.context).motorChannel(0);
  EXPECT_EQ(r.sound.pitches.count(channel), 0u) << "no line through one point";
  EXPECT_DOUBLE_EQ(r.state.motorSoundLevel[0], 40) << "half way up the fade from 40 to 50";
}

TEST(RunningSoundFaults, DopplerWithoutRangeOrAtItsEdge) {
  Rig r;
  r.line.envSounds = {"bell.wav"};
  r.line.dopplers = {DopplerRow{0, 0, 0, 0, 0, 10000}};
  // The row's source lies at 10000, so distance and range are both 0 here and their quotient has
  // no value.
  r.state.position = 10000;
  r.state.speed = 50;
  playAnnouncementsAndDoppler(r.context);
  EXPECT_EQ(r.sound.status(0), ChannelStatus::Looping) << "standing on the source";
  EXPECT_EQ(r.sound.volumes.count(0), 0u) << "a range of 0 gives no volume";
  EXPECT_DOUBLE_EQ(r.sound.pitches[0], 1.0);

  r.line.dopplers[0].audibleRange = 3000;
  r.state.position = 7000;  // exactly at the edge
  playAnnouncementsAndDoppler(r.context);
  EXPECT_EQ(r.sound.volumes[0], -10000);
}

TEST(RunningSoundFaults, TracksideSoundWithoutReferenceSpeedOrInSilentAtten) {
  Rig r;
  r.line.envSounds = {"roar.wav"};
  r.line.lineSounds = {LineSoundRow{0, 100, 300, 0, 1, 1, 1, 0}};
  r.state.videoFrame = 200;
  r.state.speed = 60;
  playTracksideAndSwitchSounds(r.context);
  EXPECT_EQ(r.sound.pitches.count(0), 0u);
  EXPECT_EQ(r.sound.volumes.count(0), 0u);

  // Speed and reference speed are now equal, so the pitch is 1 and the volume shows the
  // attenuation alone; frame 200 lies within its row's 150 to 250.
  r.line.lineSounds[0].refSpeed = 60;
  r.line.attens = {AttenRow{150, 250, 0, 0}};
  playTracksideAndSwitchSounds(r.context);
  EXPECT_EQ(r.state.tunnelAttenuation, 0);
  EXPECT_EQ(r.sound.volumes[0], -10000);
  EXPECT_DOUBLE_EQ(r.sound.pitches[0], 1.0);

  // Half the attenuation: 5000 x log10(0.5).
  r.line.attens[0].attenPercent = 50;
  playTracksideAndSwitchSounds(r.context);
  EXPECT_EQ(r.sound.volumes[0], -1505);
}

TEST(RunningSoundFaults, SoundNumbersBeyondTheChannelsPlayNothing) {
  Rig r;
  r.vehicle.driveSoundCount = 10;
  r.line.envSounds = {"bell.wav"};
  // The two extremes of int: adding the 10 running sounds to the first would overflow, so the
  // number must be checked before it becomes a channel.
  r.line.lineSounds = {LineSoundRow{2147483647, 100, 300, 40, 1, 1, 1, 0},
                       LineSoundRow{-2147483647 - 1, 100, 300, 40, 1, 1, 1, 0}};
  // Sound 190 after 10 running sounds would be channel 200, past the last one, 191.
  r.line.dopplers = {DopplerRow{190, 0, 3000, 0, 0, 10000}};
  r.state.videoFrame = 100;
  r.state.position = 10000;
  r.state.speed = 30;
  playTracksideAndSwitchSounds(r.context);
  playAnnouncementsAndDoppler(r.context);
  // Frame and position are where these rows would otherwise sound. The fake claims a sound on any
  // channel and records play() and stop() alike, so empty maps prove that the rules themselves
  // turned the numbers away.
  EXPECT_TRUE(r.sound.statuses.empty());
  EXPECT_TRUE(r.sound.volumes.empty());
}

TEST(RunningSoundFaults, ReleaseSoundOnlyForABrakeStepInEffect) {
  Rig r;
  r.vehicle.brakeType = BrakeType::kElectroPneumatic;
  r.vehicle.soundBk = {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
  r.state.brakeStepCount = 8;
  r.state.brakeNotch = 0;
  r.state.bcTrailer = Fixed4(150);  // the cylinders still hold air
  // Step n uses soundBk[n - 1], so step 0 would index before the table. brakeSoundPlayed must stay
  // false, or the real release further down would be silent.
  r.state.activeBrakeNotch = 0;
  playBrakeHandleAndAirSounds(r.context);
  EXPECT_TRUE(r.sound.statuses.empty()) << "no step, no sound";
  EXPECT_FALSE(r.state.brakeSoundPlayed);

  r.state.activeBrakeNotch = -5;
  playBrakeHandleAndAirSounds(r.context);
  EXPECT_EQ(r.sound.status(34), ChannelStatus::PlayingOnce) << "the release of step 5";
  r.sound.stop(34);
  playBrakeHandleAndAirSounds(r.context);
  EXPECT_EQ(r.sound.status(34), ChannelStatus::Silent) << "once per move";
}

}  // namespace
}  // namespace kestro
