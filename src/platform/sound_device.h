#pragma once

#include <cstdint>
#include <span>

#include "platform/wave_file.h"

namespace kestro {

// The sound output behind the sound bank: a fixed set of numbered sources, each holding
// its own copy of the samples it plays. A device that could not be opened is not ready;
// then every operation does nothing and no source plays.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;

  virtual bool ready() const = 0;
  virtual int sourceCount() const = 0;

  // Stops the source and frees the copy it held, then gives it a copy of wave's samples
  // (none when wave is null or holds no frames). False when the device refused them.
  virtual bool setSamples(int source, const WaveData* wave) = 0;
  // Plays from the present position; a source already playing keeps its position and
  // only takes the new looping mode.
  virtual void play(int source, bool looping) = 0;
  // Stops; the next play starts from the beginning.
  virtual void stop(int source) = 0;
  // Moves the play position to the beginning; a playing source goes on playing from there.
  virtual void rewind(int source) = 0;
  virtual bool playing(int source) const = 0;
  virtual bool looping(int source) const = 0;
  // Linear amplitude factor, 1 the samples as recorded.
  virtual void setGain(int source, float gain) = 0;
  // Playback rate as a factor of the samples' own rate.
  virtual void setPitch(int source, float factor) = 0;

  // Resets the output to this many frames per second, keeping the sources. False where
  // the output cannot change its rate.
  virtual bool setOutputRate(int hertz) = 0;
  // Closes the output and opens it again with every source empty; false (and not ready)
  // when it cannot be opened.
  virtual bool reopen() = 0;
};

}  // namespace kestro
