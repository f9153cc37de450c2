#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/openal/openal_device.h"

namespace kestro::tool {

// The sound output of a headless drive: OpenAL Soft's loopback device, mixed in step with
// the virtual clock. A sound thus lasts as long in drive time as it would be heard, and
// which channels are playing at a tick does not depend on how fast the machine runs the
// drive, so a trace is the same on every run. Where the loopback device cannot be opened
// the bank is not ready and the drive runs silently.
class ToolSound {
 public:
  static constexpr int kRate = 44100;  // frames per second of the mix

  ToolSound();

  // The device, for the drive's sound bank, which then owns it; once only. Mixing goes on
  // through it as long as the bank lives.
  std::unique_ptr<SoundDevice> takeDevice() { return std::move(owned_); }
  // Mixes the drive's sound up to wallMs of drive time.
  void advanceTo(std::int64_t wallMs);
  // The frames mixed by the last advanceTo, interleaved left and right.
  std::span<const std::int16_t> lastMix() const { return mix_; }

 private:
  std::unique_ptr<OpenAlDevice> owned_;
  OpenAlDevice* device_ = nullptr;
  std::int64_t framesMixed_ = 0;
  std::vector<std::int16_t> mix_;
};

}  // namespace kestro::tool
