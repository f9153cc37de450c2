/*
 * Puts one check of device and channel number in front of each sound operation, so callers can
 * pass a vehicle's sound numbers without testing them first.
 */
#include "controls/channel_play.h"

namespace kestro {
namespace {

bool usable(const SoundChannels* sound, int channel) {
  return sound && channel >= 0 && channel < SoundChannels::kChannelCount;
}

}  // namespace

bool channelPlaying(const SoundChannels* sound, int channel) {
  return usable(sound, channel) && sound->status(channel) != ChannelStatus::Silent;
}

void stopChannel(SoundChannels* sound, int channel) {
  if (usable(sound, channel))
    sound->stop(channel);
}

void restartOnce(SoundChannels* sound, int channel) {
  if (!usable(sound, channel))
    return;
  sound->stop(channel);
  sound->rewind(channel);
  sound->play(channel, false);
}

void startOnceIfSilent(SoundChannels* sound, int channel) {
  // An unusable channel counts as not playing and gets this far; restartOnce then drops it.
  if (!channelPlaying(sound, channel))
    restartOnce(sound, channel);
}

}  // namespace kestro
