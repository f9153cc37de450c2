// Brake squeal, the brake handle's air sounds, the emergency brake and the automatic air
// brake's exhaust and recharge. Pressures kPa, speeds km/h.
#include <array>
#include <cmath>
#include <cstddef>

#include "core/finite_arithmetic.h"
#include "data/rounding.h"
#include "data/vehicle_params.h"
#include "sound/running_sound_rules.h"
#include "sound/running_sounds.h"

namespace kestro {
namespace {

// The squeal fades by these steps per tick once the brake is off or the train has stopped,
// and is stopped once below kSquealStopVolume; hundredths of a decibel.
constexpr int kSquealFadeFloor = -5999;
constexpr int kSquealStopVolume = -5000;

// Pipe pressures of the automatic brake: full charge, and the band below it over which the
// recharge fades out.
constexpr long double kFullCharge = 490;
constexpr long double kRechargeFadeStart = 440;

template <std::size_t N>
int entryOf(const std::array<int, N>& list, int index) {
  // Outside the list no sound is named.
  if (index < 0 || static_cast<std::size_t>(index) >= N)
    return -1;
  return list[static_cast<std::size_t>(index)];
}

void fadeSqueal(SoundChannels* sound, int channel, int step) {
  const int volume = channelVolume(sound, channel);
  if (volume >= kSquealFadeFloor)
    setChannelVolume(sound, channel, volume - step);
  if (channelVolume(sound, channel) < kSquealStopVolume)
    stopSound(sound, channel);
}

// The brake handle moved towards release: the air of the cylinders is let out, once per
// move. Only for brakes of numbered steps, and not while a safety device brakes.
void playBrakeHandleSounds(DriveContext& context) {
  const VehicleParams& v = *context.vehicle;
  DriveState& s = context.state;
  const long double bc = s.bcTrailer.value();
  const auto playOnce = [&](int channel) {
    if (!s.brakeSoundPlayed) {
      playFromStart(context.sound, channel);
      s.brakeSoundPlayed = true;
    }
  };
  // The release sound is that of the step still in effect, so that step must be one:
  // with the notch already back at 0 and the cylinders still holding air there is none.
  if (s.brakeNotch == 0 && s.activeBrakeNotch < -1 && bc > 0) {
    playOnce(entryOf(v.soundBk, -s.activeBrakeNotch - 1));
  } else if (s.activeBrakeNotch >= s.brakeNotch) {
    s.brakeSoundPlayed = false;
  } else if (s.brakeStepCount > 0 &&
             static_cast<long double>(v.ebPress) / s.brakeStepCount * -s.brakeNotch < bc - 10) {
    playOnce(entryOf(v.soundBr, -s.brakeNotch));
  } else {
    s.brakeSoundPlayed = false;
  }
}

void playEmergencySound(DriveContext& context) {
  const VehicleParams& v = *context.vehicle;
  DriveState& s = context.state;
  const bool emergency = s.brakeNotch == -s.brakeStepCount || s.safetyEmergency;
  if (!emergency) {
    s.ebSoundPlayed = false;
    return;
  }
  const bool airLeft = v.brakeType == BrakeType::kElectricCommand ? s.bcTrailer.value() < v.ebPress
                                                                  : s.bpPressure > 0;
  if (airLeft && !s.ebSoundPlayed) {
    playFromStart(context.sound, v.soundEb);
    s.ebSoundPlayed = true;
  }
}

void playAutomaticBrakeAir(DriveContext& context) {
  const VehicleParams& v = *context.vehicle;
  const DriveState& s = context.state;
  SoundChannels* sound = context.sound;
  const long double bp = s.bpPressure;
  const long double mr = s.mrPressure.value();

  const int exhaust = v.soundApply[0];
  if (s.activeBrakeNotch == -3 && bp > 0) {
    loopIfSilent(sound, exhaust);
    setChannelVolume(sound, exhaust, bp >= 100 ? 0 : volumeCurve(bp / 100));
  } else {
    stopSound(sound, exhaust);
  }

  const int recharge = v.soundApply[1];
  if (bp + 10 >= mr || s.activeBrakeNotch < -1 || bp >= kFullCharge) {
    stopSound(sound, recharge);
    return;
  }
  loopIfSilent(sound, recharge);
  int volume = 0;
  if (bp > kRechargeFadeStart)
    volume = volumeCurve((kFullCharge - bp) / 100);
  else if (bp > mr - 50)
    volume = volumeCurve((mr - bp) / 100);
  setChannelVolume(sound, recharge, volume);
}

}  // namespace

void playBrakeSqueal(DriveContext& context) {
  if (!context.vehicle)
    return;
  const VehicleParams& v = *context.vehicle;
  const DriveState& s = context.state;
  SoundChannels* sound = context.sound;
  const int channel = v.soundSqueak;
  const long double bc = s.bcTrailer.value();
  const long double speed = std::fabs(s.speed);
  const bool squealing = bc > 0 && speed > 1 && s.elbCurrent == 0;
  if (squealing)
    loopIfSilent(sound, channel);
  if (bc == 0)
    fadeSqueal(sound, channel, 100);
  if (speed < 1)
    fadeSqueal(sound, channel, 1000);
  // Louder as the train slows and the more air is applied; without a speed to scale by
  // ("[Lose_elec]" absent) the volume stays as it was.
  if (squealing && v.loseElec != 0) {
    const long double volume = -500.0L * 500.0L * s.speed / (v.loseElec * bc);
    setChannelVolume(sound, channel, clampToInt(roundEven(volume)));
  }
}

void playBrakeHandleAndAirSounds(DriveContext& context) {
  if (!context.vehicle)
    return;
  const VehicleParams& v = *context.vehicle;
  const DriveState& s = context.state;
  if ((v.brakeType == BrakeType::kElectroPneumatic || v.brakeType == BrakeType::kElectricCommand) &&
      !s.safetyEmergency && !s.safetyServiceBrake)
    playBrakeHandleSounds(context);
  playEmergencySound(context);
  if (v.brakeType == BrakeType::kAutomaticAir)
    playAutomaticBrakeAir(context);
}

}  // namespace kestro
