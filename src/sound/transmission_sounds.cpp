// Transmission sounds of a diesel railcar, following the train speed in each gear.
#include <cstddef>

#include "data/vehicle_params.h"
#include "sound/running_sound_rules.h"

namespace kestro {
namespace {

// Percent of gain per tick, and the ceiling and floor it moves between.
constexpr double kGainStep = 10;
constexpr double kGainCeiling = 95;
constexpr double kGainFloor = 10;

// The gain is tested before the step, so it can pass the ceiling: 90 is below 95 and becomes 100,
// where it stays. From there lower() brings it down by tens and stops at 10.
void raise(double& gain) {
  if (gain < kGainCeiling)
    gain += kGainStep;
}

void lower(double& gain) {
  if (gain > kGainFloor)
    gain -= kGainStep;
}

}  // namespace

void playTransmissionSounds(DriveContext& context) {
  const VehicleParams& v = *context.vehicle;
  DriveState& s = context.state;
  SoundChannels* sound = context.sound;
  const ChannelPlan plan = channelPlanOf(context);
  const std::size_t count = soundEntryCount(v.gearSoundCount);
  const long double speed = s.speed;  // signed
  const bool powering = s.activePowerNotch >= 1;
  const bool braking = s.activeBrakeNotch < 0;

  for (std::size_t k = 0; k < count; ++k) {
    const HensokuSoundData& h = v.gearSounds[k];
    const int channel = plan.gearChannel(static_cast<int>(k));
    followDieselCurve(sound, channel, s.gearSoundLevel[k], speed, {h.point1, h.pitch1, h.volume1},
                      {h.point2, h.pitch2, h.volume2});
    double& gain = s.gearSoundGain[k];
    // A mode 1 sound of a gear that is not engaged keeps its gain while powering, as neither step
    // runs; it falls only once power is off.
    if (h.playMode == 1 && powering) {
      if (h.gear == s.engagedGear)
        raise(gain);
    } else if (h.playMode == 2 && braking && speed > v.loseElec) {
      raise(gain);
    } else {
      lower(gain);
    }
  }

  const bool shifting = s.gearShiftState != 0;
  double& master = s.transmissionMaster;
  // With power or brake applied, no shift under way and engineState other than 1, neither branch
  // runs and the master gain holds its value.
  if ((powering || braking) && !shifting && s.engineState == 1)
    raise(master);
  else if ((!powering && !braking) || shifting)
    lower(master);

  // A second pass, because the master gain is settled only after the first; all channels of one
  // tick are thus scaled by the same value.
  for (std::size_t k = 0; k < count; ++k) {
    const int channel = plan.gearChannel(static_cast<int>(k));
    setChannelVolume(sound, channel, motorVolume(s.gearSoundLevel[k], s.gearSoundGain[k], master));
    loopIfSilent(sound, channel);
  }
}

}  // namespace kestro
