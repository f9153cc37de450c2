// The sounds of the handles, played after a key moved them. A move is measured against
// the positions still in effect, which the fast step has not yet updated.
#include <array>
#include <cstddef>

#include "controls/channel_play.h"
#include "controls/handle_data.h"
#include "controls/handle_model.h"

namespace kestro {
namespace {

// km/h above which the emergency position has a sound of its own on numbered-step brakes.
constexpr long double kEmergencySoundSpeed = 15;

template <std::size_t N>
int entry(const std::array<int, N>& list, int index) {
  // An entry the list has no room for names no channel.
  if (index < 0 || static_cast<std::size_t>(index) >= N)
    return -1;
  return list[static_cast<std::size_t>(index)];
}

void playBrakeSounds(DriveContext& context) {
  const DriveState& s = context.state;
  const VehicleParams& v = vehicleOf(context);
  SoundChannels* sound = context.sound;
  const int b = s.brakeNotch;
  const int was = s.activeBrakeNotch;
  const int steps = s.brakeStepCount;
  const int left = -was;  // the position being left
  if (b < was) {
    // Toward the emergency position: the sounds of earlier moves stop.
    for (int step = 1; step <= steps; ++step) {
      stopChannel(sound, entry(v.soundBk, step));
      stopChannel(sound, entry(v.soundBr, step));
      stopChannel(sound, entry(v.soundBa, step - 1));
    }
  }
  if (v.brakeType == BrakeType::kAutomaticAir) {
    const int release = entry(v.soundBk, left);
    if (b == 0 && left > 0 && !channelPlaying(sound, release))
      restartOnce(sound, release);
    else if (was < b)
      startOnceIfSilent(sound, entry(v.soundBr, left));
    else if (b > -steps && b < was)
      startOnceIfSilent(sound, entry(v.soundBa, left));
    return;
  }
  if (b == -steps && b < was && s.speed > kEmergencySoundSpeed) {
    const int emergencySound = entry(v.soundBa, steps);
    if (!channelPlaying(sound, emergencySound)) {
      stopChannel(sound, entry(v.soundBa, left));
      restartOnce(sound, emergencySound);
    }
  } else if (b >= -steps && b < was) {
    startOnceIfSilent(sound, entry(v.soundBa, left));
  }
}

void playPowerSounds(DriveContext& context) {
  const DriveState& s = context.state;
  const VehicleParams& v = vehicleOf(context);
  SoundChannels* sound = context.sound;
  const int p = s.powerNotch;
  const int was = s.activePowerNotch;
  // Returning to 0 sounds the return of the notch being left.
  const int powerReturn = entry(v.soundPr, was);
  if (p == 0 && was > 0 && !channelPlaying(sound, powerReturn))
    restartOnce(sound, powerReturn);
  else if (p > was)
    startOnceIfSilent(sound, entry(v.soundPa, p));
  else if (p < was)
    startOnceIfSilent(sound, entry(v.soundPa, p + 1));
}

}  // namespace

void playHandleSounds(DriveContext& context) {
  playBrakeSounds(context);
  playPowerSounds(context);
}

}  // namespace kestro
