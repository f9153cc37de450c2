// The horn sequence and the buzzer, sounding while their keys are held. The key press and
// release handlers set the held flags; nothing here asks the keyboard.
#include "data/vehicle_params.h"
#include "sound/running_sound_rules.h"
#include "sound/running_sounds.h"

namespace kestro {
namespace {

void playHornSequence(DriveContext& context) {
  const VehicleParams& v = *context.vehicle;
  DriveState& s = context.state;
  SoundChannels* sound = context.sound;
  // Start, two sustains that take turns, end; and the least time, clockTicks, each part
  // sounds before the next may follow.
  const int h1 = v.soundHorn4[0];
  const int h2 = v.soundHorn4[1];
  const int h3 = v.soundHorn4[2];
  const int h4 = v.soundHorn4[3];
  const int interval = v.soundHorn4[4];
  const bool p1 = isPlaying(sound, h1);
  const bool p2 = isPlaying(sound, h2);
  const bool p3 = isPlaying(sound, h3);
  const bool due = static_cast<long long>(s.clockTicks) - s.hornStartClock > interval;
  const auto next = [&](int channel) {
    s.hornStartClock = s.clockTicks;
    playFromStart(sound, channel);
  };
  if (s.hornKeyHeld || s.controllerHornHeld || s.hornTapHeld) {
    if (!p1 && !p2 && !p3)
      next(h1);
    else if (p1 && !p2 && due)
      next(h2);
    else if (p2 && !p3 && due)
      next(h3);
    else if (p3 && !p2 && due)
      next(h2);
    return;
  }
  // Released: a part still sounding is ended by the end sound, once its time is up.
  for (const bool sounding : {p1, p2, p3}) {
    if (sounding && due && !isPlaying(sound, h4))
      playFromStart(sound, h4);
  }
}

void playBuzzer(DriveContext& context) {
  DriveState& s = context.state;
  const int channel = context.vehicle->soundBuzzer;
  if (s.buzzerKeyHeld) {
    loopIfSilent(context.sound, channel);
    s.buzzerSounding = true;
  } else if (s.buzzerSounding) {
    stopSound(context.sound, channel);
    s.buzzerSounding = false;
  }
}

}  // namespace

void handleHornAndBuzzerKeys(DriveContext& context) {
  if (!context.vehicle)
    return;
  if (hasHornSequence(*context.vehicle))
    playHornSequence(context);
  playBuzzer(context);
}

}  // namespace kestro
