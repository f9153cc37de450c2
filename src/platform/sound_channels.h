#pragma once

#include <cstdint>

namespace kestro {

// What a sound channel is doing, as the pause of a drive must remember it.
enum class ChannelStatus { Silent, PlayingOnce, Looping };

// The numbered sound channels of the drive's sound device. Rules of the simulation play
// sounds only through these operations; the sound bank implements them on the device.
// Volume is in hundredths of a decibel (0 full, -10000 silent), frequency in Hz.
class SoundChannels {
 public:
  static constexpr int kChannelCount = 192;

  virtual ~SoundChannels() = default;

  virtual bool hasSound(int channel) const = 0;
  virtual ChannelStatus status(int channel) const = 0;
  // Plays from the present position, once or in a loop.
  virtual void play(int channel, bool looping) = 0;
  virtual void stop(int channel) = 0;
  // Moves the play position back to the beginning of the sound.
  virtual void rewind(int channel) = 0;
  virtual void setVolume(int channel, int hundredthsOfDb) = 0;
  virtual void setFrequency(int channel, int hertz) = 0;
  // The last volume the channel took (a refused one is not taken); a device that keeps
  // none reads 0.
  virtual int volume(int /*channel*/) const { return 0; }
  // Frequency := the bound sound's own rate times factor, truncated toward zero; refused,
  // like setFrequency, outside what the device plays. A device without rates ignores it.
  virtual void setPitch(int /*channel*/, double /*factor*/) {}
  // The drive time, in milliseconds since the drive began, at which the operations that
  // follow happen: the scheduled time of the step being run. Whether a sound played once
  // is still playing is counted in it, so that it does not depend on how fast a device
  // plays. It never goes back. A device that keeps no time ignores it.
  virtual void setDriveTime(std::int64_t /*ms*/) {}
};

}  // namespace kestro
