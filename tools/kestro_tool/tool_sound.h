#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/openal/openal_device.h"

namespace kestro::tool {

// The sound output of a headless drive. Which channels are playing at a step the sound
// bank counts in drive time whatever the device, so a trace is the same on every run,
// mixed or not. Only a recording (--wav) mixes: then the device is OpenAL Soft's loopback
// device, rendered in step with the virtual clock; otherwise it is a device that plays
// nothing and costs nothing. Where the loopback device cannot be opened the recording
// stays silent and the drive runs as without it.
class ToolSound {
 public:
  static constexpr int kRate = 44100;  // frames per second of the mix

  explicit ToolSound(bool mix);

  // The device, for the drive's sound bank, which then owns it; once only. Mixing goes on
  // through it as long as the bank lives.
  std::unique_ptr<SoundDevice> takeDevice() { return std::move(owned_); }
  // Mixes the drive's sound up to wallMs of drive time; nothing without a mix.
  void advanceTo(std::int64_t wallMs);
  // The frames mixed by the last advanceTo, interleaved left and right.
  std::span<const std::int16_t> lastMix() const { return mix_; }

 private:
  std::unique_ptr<SoundDevice> owned_;
  OpenAlDevice* loopback_ = nullptr;  // null without a mix
  std::int64_t framesMixed_ = 0;
  std::vector<std::int16_t> mix_;
};

}  // namespace kestro::tool
