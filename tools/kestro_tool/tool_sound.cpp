#include "tool_sound.h"

#include "platform/sound_channels.h"

namespace kestro::tool {

ToolSound::ToolSound()
    : owned_(OpenAlDevice::openLoopback(SoundChannels::kChannelCount, kRate)),
      device_(owned_.get()) {}

void ToolSound::advanceTo(std::int64_t wallMs) {
  // Frames are counted from the start of the drive, so rounding never drifts.
  const std::int64_t target = wallMs * kRate / 1000;
  const std::int64_t frames = target - framesMixed_;
  mix_.clear();
  if (frames <= 0 || !device_->ready())
    return;
  mix_.resize(static_cast<std::size_t>(frames) * 2);
  device_->render(mix_);
  framesMixed_ = target;
}

}  // namespace kestro::tool
