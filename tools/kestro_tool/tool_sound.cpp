#include "tool_sound.h"

namespace kestro::tool {

ToolSound::ToolSound() {
  auto device = OpenAlDevice::openLoopback(SoundChannels::kChannelCount, kRate);
  device_ = device.get();
  bank_ = std::make_unique<SoundBank>(std::move(device));
}

void ToolSound::advanceTo(std::int64_t wallMs) {
  // Frames are counted from the start of the drive, so rounding never drifts.
  const std::int64_t target = wallMs * kRate / 1000;
  const std::int64_t frames = target - framesMixed_;
  mix_.clear();
  if (frames <= 0 || !bank_->deviceReady())
    return;
  mix_.resize(static_cast<std::size_t>(frames) * 2);
  device_->render(mix_);
  framesMixed_ = target;
}

}  // namespace kestro::tool
