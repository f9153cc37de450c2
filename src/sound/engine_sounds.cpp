// Engine and idle sounds of a diesel railcar, following the engine speed and the gear.
#include <cstddef>

#include "data/vehicle_params.h"
#include "sound/running_sound_rules.h"

namespace kestro {
namespace {

// Engine speeds over which a sound fades in below its first point and out above its last.
constexpr long double kFadeSpan = 10;
// Ticks of door closing: the open-door idle plays for the first 30, the closed-door idle
// from the 55th on.
constexpr int kOpenIdleTicks = 30;
constexpr int kClosedIdleTicks = 55;

bool engineRuns(const DriveState& s) {
  return s.engineState == 1;
}

// Picks the idle loop by the state of the doors. From the 31st to the 54th tick of closing neither
// is picked, and whichever loop is playing goes on.
void playIdleSounds(DriveContext& context) {
  DriveState& s = context.state;
  SoundChannels* sound = context.sound;
  const EngineSounds& e = context.vehicle->engineSounds;
  const bool closing = s.doorsOpen && !s.doorCommand;
  // Counted before the engine check, so it also advances with the engine off. While the doors are
  // open and doorCommand is set the count is held: closing broken off at 20 resumes at 21.
  if (closing)
    ++s.doorClosingTicks;
  else if (!s.doorsOpen)
    s.doorClosingTicks = 0;
  if (!engineRuns(s)) {
    stopSound(sound, e.idleSound1);
    stopSound(sound, e.idleSound2);
    return;
  }
  int idle = -1;
  if (!s.doorsOpen || (closing && s.doorClosingTicks >= kClosedIdleTicks))
    idle = e.idleSound1;
  else if (s.doorCommand || (closing && s.doorClosingTicks <= kOpenIdleTicks))
    idle = e.idleSound2;
  // A loop already playing is left alone; restarting it each tick would keep it at its beginning.
  if (idle < 0 || isPlaying(sound, idle))
    return;
  stopSound(sound, e.idleSound1);
  stopSound(sound, e.idleSound2);
  playFromStart(sound, idle, true);
}

}  // namespace

// Sets the pitch and updates level for engine speed x; the caller turns level into a volume.
// Outside the fade spans level drops to 1 and the pitch stays as last set.
void followDieselCurve(SoundChannels* sound, int channel, double& level, long double x,
                       CurvePoint a, CurvePoint b) {
  if (a.at < x && x < b.at) {
    followCurve(sound, channel, level, x, a, b);
  } else if (a.at - kFadeSpan < x && x < b.at + kFadeSpan) {
    if (const auto pitch = lineAt(x, a.at, a.pitch, b.at, b.pitch))
      setChannelPitch(sound, channel, *pitch);
    // Past a.at this branch is reached only from b.at on, so the second line is the fade-out. With
    // a.at 600 and a.volume 80, x = 595 lies halfway up from 590 and gives 40.
    const auto fade = x <= a.at ? lineAt(x, a.at - kFadeSpan, 0, a.at, a.volume)
                                : lineAt(x, b.at, b.volume, b.at + kFadeSpan, 0);
    if (fade)
      level = static_cast<double>(*fade);
  } else {
    level = 1;
  }
}

void playEngineSounds(DriveContext& context) {
  const VehicleParams& v = *context.vehicle;
  DriveState& s = context.state;
  SoundChannels* sound = context.sound;
  const ChannelPlan plan = channelPlanOf(context);
  const std::size_t count = soundEntryCount(v.motorSoundCount);
  const long double n = s.engineRpm;

  for (std::size_t k = 0; k < count; ++k) {
    const MotorSoundData& m = v.motorSounds[k];
    const int channel = plan.motorChannel(static_cast<int>(k));
    followDieselCurve(sound, channel, s.motorSoundLevel[k], n, {m.point1, m.pitch1, m.volume1},
                      {m.point3, m.pitch3, m.volume3});
    // Mode: a gear number, -1 always, -2 while braking (kept otherwise).
    double& gain = s.motorSoundGain[k];
    if (m.playMode >= 0)
      gain = s.engagedGear == m.playMode ? 100 : 1;
    else if (m.playMode == -1)
      gain = 100;
    else if (m.playMode == -2 && s.activeBrakeNotch < 0)
      gain = 100;
  }

  playIdleSounds(context);

  const bool shifting = s.gearShiftState != 0;
  double& master = s.motorMaster;
  // The master moves by 5 per tick, so going from 5 to 95 takes 18 ticks. With a power notch, no
  // shift and the engine not running, neither branch applies and it holds.
  if (s.activePowerNotch >= 1 && !shifting && engineRuns(s)) {
    if (master < 95)
      master += 5;
  } else if (s.activePowerNotch < 1 || shifting) {
    if (master > 5)
      master -= 5;
  }

  for (std::size_t k = 0; k < count; ++k) {
    const int channel = plan.motorChannel(static_cast<int>(k));
    // Set before the loop starts, so a silent channel does not begin at an outdated volume.
    setChannelVolume(sound, channel,
                     motorVolume(s.motorSoundLevel[k], s.motorSoundGain[k], master));
    loopIfSilent(sound, channel);
  }
}

}  // namespace kestro
