#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/sound_device.h"

namespace kestro {

// A SoundDevice on OpenAL Soft: one source per channel, the device's source limit raised
// so that all of them can play at once. Sources are relative to the listener at its own
// position with no distance attenuation, so a source sounds as recorded times its gain.
// Each device makes its context current before it acts, so that a playback and a loopback
// device can live side by side in one process.
class OpenAlDevice final : public SoundDevice {
 public:
  // Opens the default output (the back end OpenAL Soft chooses: ALSOFT_DRIVERS and
  // ALSOFT_CONF select it) with sourceCount sources; not ready when that fails.
  static std::unique_ptr<OpenAlDevice> openPlayback(int sourceCount);
  // Opens a loopback device that renders 16-bit stereo at rate frames per second only
  // when render is called; not ready where the loopback extension is missing.
  static std::unique_ptr<OpenAlDevice> openLoopback(int sourceCount, int rate);

  ~OpenAlDevice() override;
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  bool ready() const override { return context_ != nullptr; }
  int sourceCount() const override { return static_cast<int>(sources_.size()); }
  bool setSamples(int source, const WaveData* wave) override;
  void play(int source, bool looping) override;
  void stop(int source) override;
  void rewind(int source) override;
  bool playing(int source) const override;
  bool looping(int source) const override;
  void setGain(int source, float gain) override;
  void setPitch(int source, float factor) override;
  bool setOutputRate(int hertz) override;
  bool reopen() override;

  // Loopback only: renders the next frames into out (interleaved left, right; out.size()
  // / 2 frames). Silence on a device that is not a ready loopback device.
  void render(std::span<std::int16_t> out);
  // The output rate in frames per second; 0 when not ready.
  int outputRate() const;
  // Number of sources the device grants for mono sounds.
  int monoSourceLimit() const;

 private:
  OpenAlDevice(bool loopback, int sourceCount, int rate);
  bool open();
  void close();
  bool select() const;
  bool valid(int source) const;
  std::vector<int> attributes(int rate) const;

  bool loopback_ = false;
  int requestedSources_ = 0;
  int loopbackRate_ = 0;
  // ALCdevice* and ALCcontext*, held untyped so that no header outside this folder needs
  // OpenAL's (whose struct names differ between releases).
  void* device_ = nullptr;
  void* context_ = nullptr;
  std::vector<unsigned> sources_;  // ALuint
  std::vector<unsigned> buffers_;  // ALuint per source, 0 for none
};

}  // namespace kestro
