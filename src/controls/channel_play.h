#pragma once

#include "platform/sound_channels.h"

namespace kestro {

// Sound channel operations of the handles and keys. A channel number outside the
// device's channels, or no device, does nothing (and is not playing).

bool channelPlaying(const SoundChannels* sound, int channel);
void stopChannel(SoundChannels* sound, int channel);
// Stops the channel and plays it once from the start.
void restartOnce(SoundChannels* sound, int channel);
// Plays the channel once from the start unless it is playing already.
void startOnceIfSilent(SoundChannels* sound, int channel);

}  // namespace kestro
