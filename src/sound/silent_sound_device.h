#pragma once

#include "platform/sound_device.h"

namespace kestro {

// A device that takes every sound and plays none: for drives nobody listens to (the
// checker, scripted and replayed drives without a recording). The sound bank counts what
// plays in drive time, so a drive on it runs step for step as on a device that is heard.
class SilentSoundDevice final : public SoundDevice {
 public:
  explicit SilentSoundDevice(int sourceCount) : sourceCount_(sourceCount) {}

  bool ready() const override { return true; }
  int sourceCount() const override { return sourceCount_; }
  bool setSamples(int, const WaveData*) override { return true; }
  void play(int, bool) override {}
  void stop(int) override {}
  void rewind(int) override {}
  bool playing(int) const override { return false; }
  bool looping(int) const override { return false; }
  void setGain(int, float) override {}
  void setPitch(int, float) override {}
  bool setOutputRate(int) override { return false; }
  bool reopen() override { return true; }

 private:
  int sourceCount_;
};

}  // namespace kestro
