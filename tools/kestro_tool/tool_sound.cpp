#include "tool_sound.h"

#include "platform/sound_channels.h"
#include "sound/silent_sound_device.h"

namespace kestro::tool {

ToolSound::ToolSound(bool mix) {
  if (mix) {
    auto loopback = OpenAlDevice::openLoopback(SoundChannels::kChannelCount, kRate);
    if (loopback->ready()) {
      loopback_ = loopback.get();
      owned_ = std::move(loopback);
      return;
    }
  }
  owned_ = std::make_unique<SilentSoundDevice>(SoundChannels::kChannelCount);
}

void ToolSound::advanceTo(std::int64_t wallMs) {
  // Frames are counted from the start of the drive, so rounding never drifts.
  const std::int64_t target = wallMs * kRate / 1000;
  const std::int64_t frames = target - framesMixed_;
  mix_.clear();
  if (frames <= 0)
    return;
  // Without a loopback device the recording keeps its length, in silence.
  mix_.assign(static_cast<std::size_t>(frames) * 2, 0);
  if (loopback_)
    loopback_->render(mix_);
  framesMixed_ = target;
}

}  // namespace kestro::tool
