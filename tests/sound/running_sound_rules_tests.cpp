// Rules of the running sounds that the fixture drive does not reach: trackside sounds by
// video frame, switch points, announcements, and the diesel railcar's engine, idle and
// transmission sounds. Channels are a recording fake; the rules are called directly.
#include <gtest/gtest.h>

#include "recording_channels.h"
#include "sound/running_sound_rules.h"
#include "sound/running_sounds.h"

namespace kestro {
namespace {

using test::Rig;

TEST(TracksideSounds, LoopedRowStartsAtItsTriggerStopsAtItsEndAndPlaysOncePerDrive) {
  Rig r;
  r.line.envSounds = {"quiet.wav", "roar.wav"};
  // Sound 1 looped from frame 1000 to 2000, pitch and volume following 60 km/h.
  r.line.lineSounds = {LineSoundRow{1, 1000, 2000, 60, 1, 1, 1, 0}};
  r.state.speed = 30;
  // Sets the frame, runs the rule once and returns the status of channel 1, which is sound 1 as no
  // running sounds come before it.
  const auto at = [&](int frame) {
    r.state.videoFrame = frame;
    playTracksideAndSwitchSounds(r.context);
    return r.sound.status(1);
  };
  EXPECT_EQ(at(980), ChannelStatus::Silent);
  EXPECT_EQ(at(990), ChannelStatus::Looping) << "within 15 frames of the trigger";
  EXPECT_DOUBLE_EQ(r.sound.pitches[1], 0.5);
  EXPECT_EQ(r.sound.volumes[1], -1505) << "5000 x log10(30 / 60)";
  EXPECT_EQ(at(1500), ChannelStatus::Looping);
  r.state.speed = 0.5L;
  at(1600);
  EXPECT_EQ(r.sound.volumes[1], -10000) << "silent while slower than 1 km/h";
  // 90 / 60 would give 5000 x log10(1.5) = +880, which is cut to 0.
  r.state.speed = 90;
  at(1700);
  EXPECT_EQ(r.sound.volumes[1], 0) << "never above full volume";
  EXPECT_EQ(at(1995), ChannelStatus::Silent) << "within 10 frames of the end";
  // Back at the trigger frame: the row is remembered as played, so a jump back does not start it
  // again.
  EXPECT_EQ(at(1000), ChannelStatus::Silent) << "played once per drive";
}

TEST(TracksideSounds, SpeedStartedRowPlaysOnceTheTrainIsSlowEnough) {
  Rig r;
  r.line.envSounds = {"brake.wav"};
  // The last field makes the row wait for the speed: within its frames 100 to 300 it starts once
  // the rounded speed is no higher than 40. 40.6 gives 41 and waits, 40.4 gives 40 and starts.
  r.line.lineSounds = {LineSoundRow{0, 100, 300, 40, 0, 0, 0, 1}};
  r.state.videoFrame = 200;
  r.state.speed = 40.6L;  // rounds to 41
  playTracksideAndSwitchSounds(r.context);
  EXPECT_EQ(r.sound.status(0), ChannelStatus::Silent);
  r.state.speed = 40.4L;
  playTracksideAndSwitchSounds(r.context);
  EXPECT_EQ(r.sound.status(0), ChannelStatus::PlayingOnce);
  r.sound.stop(0);
  playTracksideAndSwitchSounds(r.context);
  EXPECT_EQ(r.sound.status(0), ChannelStatus::Silent);
}

TEST(TracksideSounds, SwitchPlaysTheFirstRowOfItsKindAboveTheSpeed) {
  Rig r;
  // A row holds the sound, a speed and a kind. For kind 1 at 60 km/h, row 0 ends at 40, row 1 is
  // of kind 2, and row 2 is the first to fit: sound 7.
  r.vehicle.switchSounds[0] = {5, 40, 1};
  r.vehicle.switchSounds[1] = {6, 200, 2};
  r.vehicle.switchSounds[2] = {7, 200, 1};
  r.vehicle.switchSoundCount = 3;
  r.line.switches = {SwitchRow{500, 1}, SwitchRow{900, 3}};
  r.state.speed = 60;
  r.state.videoFrame = 490;
  playTracksideAndSwitchSounds(r.context);
  EXPECT_EQ(r.sound.status(7), ChannelStatus::PlayingOnce) << "kind 1 above 60 km/h";
  EXPECT_EQ(r.sound.status(5), ChannelStatus::Silent);
  r.sound.stop(7);
  r.state.videoFrame = 505;
  playTracksideAndSwitchSounds(r.context);
  EXPECT_EQ(r.sound.status(7), ChannelStatus::Silent) << "each point once";
  r.state.videoFrame = 900;
  playTracksideAndSwitchSounds(r.context);
  EXPECT_TRUE(r.state.switchPlayed[1]) << "no row of its kind: nothing played, point passed";
}

TEST(Announcements, PlayOnceAtTheirDistanceFromTheStation) {
  Rig r;
  r.line.oneMan = 0;
  r.line.envSounds = {"overrun.wav", "after.wav", "before.wav"};
  r.line.stations.resize(2);
  r.line.stations[0].stopPointDistance = 10000;
  r.line.stations[1].stopPointDistance = 100000;
  // A row holds the sound, the station, whether it comes before the station, and metres, while
  // positions are in centimetres. Row 1 starts at 10000 + 300 x 100 = 40000, row 2 at 100000 - 200
  // x 100 = 80000.
  r.line.announcements = {AnnounceRow{0, 0, 0, 0}, AnnounceRow{1, 0, 0, 300},
                          AnnounceRow{2, 1, 1, 200}};
  r.state.stopDistance = 50000;
  const auto at = [&](long double position) {
    r.state.position = position;
    playAnnouncementsAndDoppler(r.context);
  };
  at(39999);
  EXPECT_EQ(r.sound.status(1), ChannelStatus::Silent);
  at(40000);  // 300 m past station 0
  EXPECT_EQ(r.sound.status(1), ChannelStatus::PlayingOnce);
  // 1 m short of the start at 80000; 80300 and 80400 both lie within its 500 cm, so at the second
  // only the played mark holds the sound back.
  at(79900);
  EXPECT_EQ(r.sound.status(2), ChannelStatus::Silent);
  at(80300);  // within 500 cm after 200 m before station 1
  EXPECT_EQ(r.sound.status(2), ChannelStatus::PlayingOnce);
  r.sound.stop(2);
  at(80400);
  EXPECT_EQ(r.sound.status(2), ChannelStatus::Silent) << "once per drive";
  EXPECT_EQ(r.sound.status(0), ChannelStatus::Silent) << "row 0 is the over-run announcement";

  // One-man operation without automatic announcements.
  Rig oneMan;
  // The same line at the position that started sound 1 above, with a state of its own: no played
  // mark is carried over, so oneMan alone explains the silence.
  oneMan.line = r.line;
  oneMan.line.oneMan = 1;
  oneMan.state.stopDistance = 50000;
  oneMan.state.position = 40000;
  playAnnouncementsAndDoppler(oneMan.context);
  EXPECT_EQ(oneMan.sound.status(1), ChannelStatus::Silent);
}

TEST(BrakeSounds, EmergencyOncePerEmergency) {
  Rig r;
  r.vehicle.brakeType = BrakeType::kElectroPneumatic;
  r.vehicle.soundEb = 9;
  r.state.brakeStepCount = 8;
  // -brakeStepCount is the emergency position. The call with an empty pipe does not use the
  // emergency up, so the sound still comes when there is pressure.
  r.state.brakeNotch = -8;
  r.state.bpPressure = 0;
  playBrakeHandleAndAirSounds(r.context);
  EXPECT_EQ(r.sound.status(9), ChannelStatus::Silent) << "no air in the pipe";
  r.state.bpPressure = 300;
  playBrakeHandleAndAirSounds(r.context);
  EXPECT_EQ(r.sound.status(9), ChannelStatus::PlayingOnce);
  r.sound.stop(9);
  playBrakeHandleAndAirSounds(r.context);
  EXPECT_EQ(r.sound.status(9), ChannelStatus::Silent) << "not again in the same emergency";
  // One step short of emergency ends it and arms the sound again; the rule has to run once in
  // between to see that.
  r.state.brakeNotch = -7;
  playBrakeHandleAndAirSounds(r.context);
  r.state.safetyEmergency = true;  // a safety device's emergency is one too
  playBrakeHandleAndAirSounds(r.context);
  EXPECT_EQ(r.sound.status(9), ChannelStatus::PlayingOnce);
}

TEST(BrakeSounds, AutomaticBrakeExhaustAndRecharge) {
  Rig r;
  r.vehicle.brakeType = BrakeType::kAutomaticAir;
  r.vehicle.soundApply = {7, 8};
  r.state.brakeStepCount = 4;
  r.state.mrPressure = Fixed4(800);
  struct Case {
    int notch;
    long double bp;
    int mr;
    ChannelStatus exhaust;
    int exhaustVolume;
    ChannelStatus recharge;
    int rechargeVolume;
  };
  // Exhaust volume is volumeCurve(bp / 100), at most 0: 50 kPa gives 2000 x log10(0.5) = -602.
  // Recharge uses the gap from bp up to 490 or to mr, whichever is lower: 490 - 460 = 30 gives
  // -1046, 320 - 300 = 20 gives -1398, and a gap of 8 or 0 is silent. Notch -3 exhausts, -2 does
  // neither, -1 and 0 recharge.
  const Case cases[] = {
      {-3, 50, 800, ChannelStatus::Looping, -602, ChannelStatus::Silent, 0},
      {-3, 150, 800, ChannelStatus::Looping, 0, ChannelStatus::Silent, 0},
      {0, 460, 800, ChannelStatus::Silent, 0, ChannelStatus::Looping, -1046},
      {0, 300, 800, ChannelStatus::Silent, 0, ChannelStatus::Looping, 0},
      {-1, 300, 320, ChannelStatus::Silent, 0, ChannelStatus::Looping, -1398},
      {0, 312, 320, ChannelStatus::Silent, 0, ChannelStatus::Silent, 0},
      {0, 490, 800, ChannelStatus::Silent, 0, ChannelStatus::Silent, 0},
      {-2, 300, 800, ChannelStatus::Silent, 0, ChannelStatus::Silent, 0},
  };
  // Statuses carry over from case to case, so a Silent after a Looping checks that the rule stops
  // the channel; the order of the cases matters.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.notch << " at " << static_cast<double>(c.bp) << " kPa");
    // Reading a missing volume through [] gives 0, which is what the silent columns expect once
    // the map is cleared.
    r.sound.volumes.clear();
    r.state.activeBrakeNotch = c.notch;
    r.state.brakeNotch = c.notch;
    r.state.bpPressure = c.bp;
    r.state.mrPressure = Fixed4(c.mr);
    playBrakeHandleAndAirSounds(r.context);
    EXPECT_EQ(r.sound.status(7), c.exhaust);
    EXPECT_EQ(r.sound.volumes[7], c.exhaustVolume);
    EXPECT_EQ(r.sound.status(8), c.recharge);
    EXPECT_EQ(r.sound.volumes[8], c.rechargeVolume);
  }
}

// A railcar with one engine sound of gear 1, one always on, and a transmission sound of
// gear 1 while powering; idle sounds on channels 3 and 4.
Rig railcar() {
  Rig r;
  r.vehicle.engineType = EngineType::kDiesel;
  r.vehicle.motorSoundCount = 2;
  // Diesel curves use points 1 and 3, here 30 and 90, with pitch 1 to 2 and volume 50 to 100; the
  // zeros are the unused middle point. The number after the name is the gear, -1 for any gear.
  r.vehicle.motorSounds[0] = {"gear1.wav", 1, 30, 0, 90, 1.0, 0, 2.0, 50, 0, 100};
  r.vehicle.motorSounds[1] = {"always.wav", -1, 30, 0, 90, 1.0, 0, 2.0, 50, 0, 100};
  r.vehicle.gearSoundCount = 1;
  // For gear 1 while powering: from 0 to 40 km/h the pitch runs from 1.0 to 1.5 and the volume
  // from 60 to 100.
  r.vehicle.gearSounds[0] = {"hum.wav", 1, 1, 0, 40, 1.0, 1.5, 60, 100};
  r.vehicle.engineSounds.idleSound1 = 3;
  r.vehicle.engineSounds.idleSound2 = 4;
  r.state.engineState = 1;
  r.state.engagedGear = 1;
  r.state.engineRpm = 60;
  r.state.speed = 20;
  return r;
}

TEST(DieselSounds, EngineSoundsFollowTheEngineSpeedAndTheGearInEffect) {
  Rig r = railcar();
  updateRunningSounds(r.context);
  const ChannelPlan plan = channelPlanOf(r.context);
  // Half way from 30 to 90: pitch 1.5, level 75.
  EXPECT_DOUBLE_EQ(r.sound.pitches[plan.motorChannel(0)], 1.5);
  EXPECT_DOUBLE_EQ(r.state.motorSoundLevel[0], 75);
  EXPECT_EQ(r.state.motorSoundGain[0], 100);
  EXPECT_EQ(r.sound.status(plan.motorChannel(0)), ChannelStatus::Looping);
  r.state.engagedGear = 2;
  r.state.engineRpm = 25;  // fading in below the first point
  updateRunningSounds(r.context);
  EXPECT_EQ(r.state.motorSoundGain[0], 1);
  EXPECT_EQ(r.state.motorSoundGain[1], 100);
  EXPECT_DOUBLE_EQ(r.state.motorSoundLevel[1], 25) << "half of 50, 5 below 30";
  EXPECT_DOUBLE_EQ(r.sound.pitches[plan.motorChannel(1)], 25.0 / 60 + 0.5);
  // Master gain: power in effect, no shift, the engine running.
  r.state.activePowerNotch = 1;
  // The master gain moves by 5 a tick and stops at 95; a gear shift takes 5 off again.
  r.state.motorMaster = 90;
  updateRunningSounds(r.context);
  EXPECT_EQ(r.state.motorMaster, 95);
  updateRunningSounds(r.context);
  EXPECT_EQ(r.state.motorMaster, 95);
  r.state.gearShiftState = 1;
  updateRunningSounds(r.context);
  EXPECT_EQ(r.state.motorMaster, 90);
}

TEST(DieselSounds, IdleSoundsFollowTheDoors) {
  Rig r = railcar();
  updateRunningSounds(r.context);
  EXPECT_EQ(r.sound.status(3), ChannelStatus::Looping) << "doors closed";
  r.state.doorsOpen = true;
  r.state.doorCommand = true;
  updateRunningSounds(r.context);
  EXPECT_EQ(r.sound.status(3), ChannelStatus::Silent);
  EXPECT_EQ(r.sound.status(4), ChannelStatus::Looping) << "doors open";
  // Closing: the open-door idle for 30 ticks, then nothing new, the closed-door idle
  // from the 55th.
  r.state.doorCommand = false;
  // updateRunningSounds() counts the closing ticks itself, one per call: after 54 the open-door
  // idle still loops, and the 55th switches to the other.
  for (int tick = 1; tick <= 54; ++tick)
    updateRunningSounds(r.context);
  EXPECT_EQ(r.sound.status(4), ChannelStatus::Looping);
  updateRunningSounds(r.context);
  EXPECT_EQ(r.sound.status(3), ChannelStatus::Looping);
  EXPECT_EQ(r.sound.status(4), ChannelStatus::Silent);
  r.state.engineState = 0;
  updateRunningSounds(r.context);
  EXPECT_EQ(r.sound.status(3), ChannelStatus::Silent) << "engine stopped";
}

TEST(DieselSounds, TransmissionGainRisesInItsGearWhilePowering) {
  Rig r = railcar();
  r.state.activePowerNotch = 1;
  updateRunningSounds(r.context);
  const ChannelPlan plan = channelPlanOf(r.context);
  EXPECT_EQ(r.state.gearSoundGain[0], 11);
  EXPECT_EQ(r.state.transmissionMaster, 11);
  // 20 km/h is half way from 0 to 40: pitch 1.25 and level 60 + 20 = 80.
  EXPECT_DOUBLE_EQ(r.sound.pitches[plan.gearChannel(0)], 1.25);
  EXPECT_DOUBLE_EQ(r.state.gearSoundLevel[0], 80);
  // The master gain follows power alone and climbs on to 21 in the wrong gear, while the sound's
  // own gain stands still.
  r.state.engagedGear = 2;
  updateRunningSounds(r.context);
  EXPECT_EQ(r.state.gearSoundGain[0], 11) << "another gear: unchanged";
  r.state.activePowerNotch = 0;
  updateRunningSounds(r.context);
  EXPECT_EQ(r.state.gearSoundGain[0], 1) << "falls while above 10";
  EXPECT_EQ(r.state.transmissionMaster, 11) << "21 after two ticks of power, then 10 less";
}

}  // namespace
}  // namespace kestro
