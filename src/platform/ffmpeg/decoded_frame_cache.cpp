#include "platform/ffmpeg/decoded_frame_cache.h"

#include <cstdlib>

extern "C" {
#include <libavutil/imgutils.h>
}

namespace kestro {
namespace {

std::size_t pictureBytes(const AVFrame& frame) {
  const int bytes = av_image_get_buffer_size(static_cast<AVPixelFormat>(frame.format), frame.width,
                                             frame.height, 1);
  return bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

long long distance(int a, int b) {
  return std::llabs(static_cast<long long>(a) - static_cast<long long>(b));
}

}  // namespace

const AVFrame* DecodedFrameCache::find(int frameNumber) const {
  const auto it = frames_.find(frameNumber);
  return it == frames_.end() ? nullptr : it->second.frame.get();
}

const AVFrame* DecodedFrameCache::latestInRange(int lowest, int frameNumber) const {
  auto it = frames_.upper_bound(frameNumber);
  if (it == frames_.begin())
    return nullptr;
  --it;
  return it->first >= lowest ? it->second.frame.get() : nullptr;
}

void DecodedFrameCache::put(int frameNumber, const AVFrame& frame, int focus) {
  AvFramePtr reference(av_frame_clone(&frame));
  if (!reference)
    return;
  const std::size_t bytes = pictureBytes(frame);
  auto it = frames_.find(frameNumber);
  if (it != frames_.end()) {
    bytes_ -= it->second.bytes;
    frames_.erase(it);
  }
  frames_.emplace(frameNumber, Held{std::move(reference), bytes});
  bytes_ += bytes;
  trim(frameNumber, focus);
}

void DecodedFrameCache::trim(int keep, int focus) {
  while ((bytes_ > boundBytes_ || frames_.size() > frameLimit_) && frames_.size() > 1) {
    // The farthest entry from focus is the first or the last one.
    auto first = frames_.begin();
    auto last = std::prev(frames_.end());
    auto victim = distance(first->first, focus) >= distance(last->first, focus) ? first : last;
    if (victim->first == keep)
      victim = victim == first ? last : first;
    bytes_ -= victim->second.bytes;
    frames_.erase(victim);
  }
}

void DecodedFrameCache::clear() {
  frames_.clear();
  bytes_ = 0;
}

}  // namespace kestro
