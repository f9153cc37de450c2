#pragma once

#include "platform/sound_channels.h"

namespace kestro {

// The few ways the rules of the simulation use a sound channel. Channel numbers come from
// the data files; a number outside the device's channels, or a drive without sound,
// plays nothing and never counts as playing.

inline bool validChannel(int channel) {
  return channel >= 0 && channel < SoundChannels::kChannelCount;
}

inline bool isPlaying(const SoundChannels* sound, int channel) {
  return sound && validChannel(channel) && sound->status(channel) != ChannelStatus::Silent;
}

// Plays the sound from its beginning, once or in a loop.
inline void playFromStart(SoundChannels* sound, int channel, bool looping = false) {
  if (!sound || !validChannel(channel))
    return;
  sound->stop(channel);
  sound->rewind(channel);
  sound->play(channel, looping);
}

inline void stopSound(SoundChannels* sound, int channel) {
  if (sound && validChannel(channel))
    sound->stop(channel);
}

}  // namespace kestro
