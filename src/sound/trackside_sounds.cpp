// Sounds the line places along the track ("[Sound]", "[Atten]") and the points the train
// runs over ("[Switch]" with the vehicle's "[SwitchSound]"). Positions are video frames.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "data/rounding.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"
#include "sound/running_sound_rules.h"
#include "sound/running_sounds.h"

namespace kestro {
namespace {

// Frames within which a trigger position counts as reached, and within which the end of
// a looped sound's stretch stops it.
constexpr int kNearFrames = 15;
constexpr int kEndFrames = 10;

bool near(int frame, int at, int within) {
  return std::llabs(static_cast<long long>(frame) - at) < within;
}

// The factor of the "[Atten]" stretch the video is in; the last row that holds it wins.
double attenuationAt(const LineData& line, int frame) {
  double factor = 1.0;
  for (const AttenRow& row : line.attens) {
    if (row.fromPos < frame && frame < row.toPos)
      factor = row.attenPercent / 100.0;
  }
  return factor;
}

// Pitch and volume of a row that follows the speed relative to its reference speed; a
// reference speed of 0 leaves both as they were.
void applyFollowing(DriveContext& context, const LineSoundRow& row, int channel, bool muteSlow) {
  const DriveState& s = context.state;
  SoundChannels* sound = context.sound;
  if (row.refSpeed == 0)
    return;
  const long double r = row.refSpeed;
  setChannelPitch(sound, channel, row.pitchFollows != 0 ? s.speed / r : 1.0L);
  int volume = 0;
  if (s.speed > 0 && row.volumeFollows == 1)
    volume = logVolume(s.speed * s.tunnelAttenuation / r, 5000);
  if (muteSlow && s.speed < 1)
    volume = kSilentVolume;
  setChannelVolume(sound, channel, volume > 0 ? 0 : volume);
}

void playLineSound(DriveContext& context, const LineSoundRow& row, bool& played) {
  DriveState& s = context.state;
  SoundChannels* sound = context.sound;
  const int channel = environmentChannel(context, row.lineSound);
  const int frame = s.videoFrame;
  const bool inside = row.fromPos < frame && frame < row.toPos;
  if (row.startBySpeed == 1) {
    // Started once inside the stretch, when the train has come down to the speed.
    if (inside && !played && row.refSpeed >= roundHalfAway(s.speed)) {
      playFromStart(sound, channel);
      played = true;
    }
    return;
  }
  if (row.startBySpeed != 0)
    return;
  const bool looped = row.loopSound >= 1;
  if (row.loopSound < 0)
    return;
  if (near(frame, row.fromPos, kNearFrames)) {
    applyFollowing(context, row, channel, false);
    if (!played) {
      playFromStart(sound, channel, looped);
      played = true;
    }
  }
  if (looped && played && near(frame, row.toPos, kEndFrames))
    stopSound(sound, channel);
  if (inside)
    applyFollowing(context, row, channel, true);
}

void playSwitchSound(DriveContext& context, const SwitchRow& point, bool& played) {
  const VehicleParams& v = *context.vehicle;
  if (played || !near(context.state.videoFrame, point.switchPos, kNearFrames))
    return;
  played = true;
  const int rows = std::min(v.switchSoundCount, static_cast<int>(v.switchSounds.size()));
  for (int i = 0; i < rows; ++i) {
    const SwitchSoundRow& row = v.switchSounds[static_cast<std::size_t>(i)];
    if (row.speedBound > context.state.speed && row.switchKind == point.pointsKind) {
      playFromStart(context.sound, row.soundNumber);
      return;
    }
  }
}

}  // namespace

void playTracksideAndSwitchSounds(DriveContext& context) {
  if (!context.line)
    return;
  const LineData& line = *context.line;
  DriveState& s = context.state;
  s.tunnelAttenuation = attenuationAt(line, s.videoFrame);
  const std::size_t rows = std::min(line.lineSounds.size(), s.lineSoundPlayed.size());
  for (std::size_t i = 0; i < rows; ++i)
    playLineSound(context, line.lineSounds[i], s.lineSoundPlayed[i]);
  if (!context.vehicle)
    return;
  const std::size_t points = std::min(line.switches.size(), s.switchPlayed.size());
  for (std::size_t i = 0; i < points; ++i)
    playSwitchSound(context, line.switches[i], s.switchPlayed[i]);
}

}  // namespace kestro
