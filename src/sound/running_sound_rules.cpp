/*
 * Turns amplitudes and points on sound curves into volumes and pitches, and passes them to
 * numbered sound channels. For a motor, followCurve sets the pitch at once but only stores the
 * level; the caller later combines that level with gain and master through motorVolume and sets
 * the volume itself. The setters check the pointer and the channel number first, so callers may
 * pass -1 for an entry they lack.
 */
#include "sound/running_sound_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/rounding.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro {

int logVolume(long double x, long double scale) {
  // Written as a negation so that NaN, for which x > 0 is false, ends up silent too.
  if (!(x > 0) || !std::isfinite(x))
    return kSilentVolume;
  const long double v = std::log10(x) * scale;
  // A volume far outside the device's range is refused either way; keep it in an int.
  constexpr long double kLimit = std::numeric_limits<int>::max();
  if (v >= kLimit)
    return std::numeric_limits<int>::max();
  if (v <= -kLimit)
    return std::numeric_limits<int>::min();
  return static_cast<int>(roundEven(v));
}

int volumeCurve(long double x) {
  // Half amplitude gives log10(0.5) x 2000 = -602.06, so -602.
  return logVolume(x, 2000);
}

std::optional<long double> lineAt(long double x, long double x1, long double y1, long double x2,
                                  long double y2) {
  if (x1 == x2)
    return std::nullopt;
  // x may lie outside the two points; the line is then simply extended.
  const long double y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
  if (!std::isfinite(y))
    return std::nullopt;
  return y;
}

void followCurve(SoundChannels* sound, int channel, double& level, long double x, CurvePoint a,
                 CurvePoint b) {
  const auto pitch = lineAt(x, a.at, a.pitch, b.at, b.pitch);
  const auto volume = lineAt(x, a.at, a.volume, b.at, b.volume);
  // Both values are checked before either is applied, so pitch and level change together or not at
  // all.
  if (!pitch || !volume)
    return;
  setChannelPitch(sound, channel, *pitch);
  level = static_cast<double>(*volume);
}

int motorVolume(double level, double gain, double master) {
  // Level 100, gain 100 and master 85 make 0.85, and log10(0.85) x 1660 rounds to -117. A factor
  // of 0 gives silence.
  return logVolume(static_cast<long double>(level) * gain * master / 1000000.0L, 1660);
}

ChannelPlan channelPlanOf(const DriveContext& context) {
  const VehicleParams* v = context.vehicle;
  const LineData* line = context.line;
  return makeChannelPlan(v ? v->driveSoundCount : 0,
                         line ? static_cast<int>(line->envSounds.size()) : 0,
                         v ? v->motorSoundCount : 0, v ? v->gearSoundCount : 0);
}

std::size_t soundEntryCount(int count) {
  // Raised to 0 before the cast, since a negative count would become a huge size_t.
  return std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)),
                               RunningSoundState::kMotorEntryCapacity);
}

void loopIfSilent(SoundChannels* sound, int channel) {
  if (sound && validChannel(channel) && !isPlaying(sound, channel))
    playFromStart(sound, channel, true);
}

void stopIfPlaying(SoundChannels* sound, int channel) {
  if (isPlaying(sound, channel))
    sound->stop(channel);
}

void setChannelVolume(SoundChannels* sound, int channel, int volume) {
  if (sound && validChannel(channel))
    sound->setVolume(channel, volume);
}

int channelVolume(const SoundChannels* sound, int channel) {
  // 0 is also full volume, so the result alone does not tell a missing channel from a loud one.
  return sound && validChannel(channel) ? sound->volume(channel) : 0;
}

void setChannelPitch(SoundChannels* sound, int channel, long double factor) {
  if (sound && validChannel(channel) && std::isfinite(factor))
    sound->setPitch(channel, static_cast<double>(factor));
}

}  // namespace kestro
