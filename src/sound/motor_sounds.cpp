// Traction motor sounds of an electric train, following the speed and the notch in effect.
#include <cstddef>

#include "data/vehicle_params.h"
#include "sound/running_sound_rules.h"

namespace kestro {
namespace {

// Volumes below this are heard as nothing and set to silence, hundredths of a decibel.
constexpr int kAudibleVolume = -3000;

// Whether the entry's mode sounds now: 0 while powering, 1 while braking, 2 always.
bool modeSounds(int mode, const DriveState& s) {
  return mode == 2 || (mode == 0 && s.activePowerNotch >= 1) ||
         (mode == 1 && s.activeBrakeNotch < 0);
}

}  // namespace

void playMotorSounds(DriveContext& context) {
  const VehicleParams& v = *context.vehicle;
  DriveState& s = context.state;
  SoundChannels* sound = context.sound;
  const ChannelPlan plan = channelPlanOf(context);
  const std::size_t count = soundEntryCount(v.motorSoundCount);
  // Signed: a train rolling backwards is off every curve.
  const long double speed = s.speed;

  for (std::size_t k = 0; k < count; ++k) {
    const MotorSoundData& m = v.motorSounds[k];
    const int channel = plan.motorChannel(static_cast<int>(k));
    double& level = s.motorSoundLevel[k];
    const CurvePoint p1{m.point1, m.pitch1, m.volume1};
    const CurvePoint p2{m.point2, m.pitch2, m.volume2};
    const CurvePoint p3{m.point3, m.pitch3, m.volume3};
    if (m.point1 <= speed && speed <= m.point2)
      followCurve(sound, channel, level, speed, p1, p2);
    else if (m.point2 < speed && speed <= m.point3)
      followCurve(sound, channel, level, speed, p2, p3);
    else
      level = 1;

    double& gain = s.motorSoundGain[k];
    if (modeSounds(m.playMode, s))
      gain = 100;
    else if (gain > 11)
      gain -= 10;  // fades out over about nine ticks
  }

  // The motors sound louder while a notch or a safety brake is in effect.
  double& master = s.motorMaster;
  if (s.activePowerNotch >= 1 || s.activeBrakeNotch < 0 || s.safetyEmergency ||
      s.safetyServiceBrake) {
    if (master < 85)
      master += 20;
  } else if (master > 15) {
    master -= 10;
  }
  if (master > 100)
    master = 100;

  for (std::size_t k = 0; k < count; ++k) {
    const int channel = plan.motorChannel(static_cast<int>(k));
    const double gain = s.motorSoundGain[k];
    const int volume = motorVolume(s.motorSoundLevel[k], gain, master);
    setChannelVolume(sound, channel, volume > kAudibleVolume && gain > 10 ? volume : kSilentVolume);
    if (gain < 5)
      stopSound(sound, channel);
    else
      loopIfSilent(sound, channel);
  }
}

}  // namespace kestro
