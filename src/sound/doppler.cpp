// Fixed sound sources beside the track ("[Doppler]"): heard within their range, louder
// the nearer the train, pitched up while the train runs towards them and down once past.
// Positions and ranges in cm, speeds in km/h.
#include <cmath>
#include <cstddef>
#include <optional>

#include "route/line_data.h"
#include "sound/running_sound_rules.h"

namespace kestro {
namespace {

// A source stands this far beside the track, and sound travels at this speed.
constexpr long double kSourceOffset = 300;   // cm
constexpr long double kSpeedOfSound = 1220;  // km/h

bool sourceActive(const DriveContext& context, const DopplerRow& row) {
  if (row.dopplerStation == 0)
    return true;
  const auto& flags = context.state.stationFlags;
  const auto station = static_cast<std::size_t>(row.dopplerStation);
  return row.dopplerStation > 0 && station < flags.size() && flags[station].departureBegun;
}

// The pitch factor of a source ahead (toward > 0) or behind the train, or none when the
// train would outrun its sound.
std::optional<long double> dopplerPitch(long double toward, long double speed) {
  // Cosine of the angle between the track and the line to the source.
  const long double c = std::fabs(toward) / std::hypot(toward, kSourceOffset);
  const long double divisor = toward > 0 ? kSpeedOfSound - c * speed : kSpeedOfSound + c * speed;
  if (!(divisor > 0))
    return std::nullopt;
  return kSpeedOfSound / divisor;
}

}  // namespace

void playDopplerSources(DriveContext& context) {
  const LineData& line = *context.line;
  const DriveState& s = context.state;
  SoundChannels* sound = context.sound;
  bool anyInRange = false;
  for (const DopplerRow& row : line.dopplers) {
    const long double toward = static_cast<long double>(row.sourceDistance) - s.position;
    const long double range = row.audibleRange;
    if (!(std::fabs(toward) <= range))
      continue;
    anyInRange = true;
    const int channel = environmentChannel(context, row.dopplerSound);
    if (sourceActive(context, row))
      loopIfSilent(sound, channel);
    if (row.noDoppler == 0) {
      if (const auto pitch = dopplerPitch(toward, s.speed))
        setChannelPitch(sound, channel, *pitch);
    }
    // A source without range is only heard standing on it, without a volume of its own.
    if (range > 0)
      setChannelVolume(sound, channel, volumeCurve((range - std::fabs(toward)) / range));
  }
  if (anyInRange)
    return;
  for (const DopplerRow& row : line.dopplers)
    stopIfPlaying(sound, environmentChannel(context, row.dopplerSound));
}

}  // namespace kestro
