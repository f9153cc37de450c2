/*
 * Holds frames in a map ordered by number, with a running byte total beside it. put measures a
 * frame, replaces the entry of that number through erase and ends in trim, which evicts from the
 * ends of the map until the limits are met. Lookups hand out shared references, so an evicted
 * frame lives on while someone still holds it. Nothing here locks; callers must serialise changes.
 */
#include "platform/ffmpeg/decoded_frame_cache.h"

#include <cstdlib>

extern "C" {
#include <libavutil/imgutils.h>
}

namespace kestro {
namespace {

// Frames behind the direction of travel count this many times their distance.
constexpr long long kBehindWeight = 4;

// With focus 100 and direction 1, frame 90 weighs 40 and frame 130 weighs 30, so 90 goes first.
// Widening before subtracting keeps distant numbers from overflowing int.
long long weightedDistance(int frame, int focus, int direction) {
  const long long d = static_cast<long long>(frame) - static_cast<long long>(focus);
  const bool behind = direction >= 0 ? d < 0 : d > 0;
  return std::llabs(d) * (behind ? kBehindWeight : 1);
}

}  // namespace

SharedFrame shareFrame(AVFrame* frame) {
  if (!frame)
    return nullptr;
  return SharedFrame(frame, [](const AVFrame* held) {
    AVFrame* owned = const_cast<AVFrame*>(held);
    av_frame_free(&owned);
  });
}

std::size_t DecodedFrameCache::bytesOf(const AVFrame& frame) {
  // The buffers themselves where the frame has them (rows padded for alignment).
  std::size_t buffers = 0;
  for (const AVBufferRef* buffer : frame.buf) {
    if (buffer)
      buffers += buffer->size;
  }
  if (buffers > 0)
    return buffers;
  // Without buffers the size is computed for tightly packed rows; a negative error code counts as
  // 0.
  const int bytes = av_image_get_buffer_size(static_cast<AVPixelFormat>(frame.format), frame.width,
                                             frame.height, 1);
  return bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

SharedFrame DecodedFrameCache::find(int frameNumber) const {
  const auto it = frames_.find(frameNumber);
  return it == frames_.end() ? nullptr : it->second.frame;
}

SharedFrame DecodedFrameCache::latestInRange(int lowest, int frameNumber) const {
  // Holding 3, 7 and 12, a call with (5, 10) finds 12, steps back to 7 and returns it; with lowest
  // 8 it returns null.
  auto it = frames_.upper_bound(frameNumber);
  if (it == frames_.begin())
    return nullptr;
  --it;
  return it->first >= lowest ? it->second.frame : nullptr;
}

int DecodedFrameCache::nearest(int frameNumber) const {
  if (frames_.empty())
    return -1;
  auto above = frames_.lower_bound(frameNumber);
  if (above == frames_.begin())
    return above->first;
  auto below = std::prev(above);
  if (above == frames_.end())
    return below->first;
  const long long up = static_cast<long long>(above->first) - frameNumber;
  const long long down = static_cast<long long>(frameNumber) - below->first;
  return up < down ? above->first : below->first;
}

void DecodedFrameCache::put(int frameNumber, SharedFrame frame, int focus, int direction) {
  if (!frame)
    return;
  const std::size_t bytes = bytesOf(*frame);
  // emplace leaves an existing entry untouched, so without this the old frame would stay while
  // bytes_ grew.
  erase(frameNumber);
  frames_.emplace(frameNumber, Held{std::move(frame), bytes});
  bytes_ += bytes;
  trim(frameNumber, focus, direction);
}

void DecodedFrameCache::erase(int frameNumber) {
  const auto it = frames_.find(frameNumber);
  if (it == frames_.end())
    return;
  bytes_ -= it->second.bytes;
  frames_.erase(it);
}

void DecodedFrameCache::trim(int keep, int focus, int direction) {
  // Stopping at one entry lets a single frame larger than the bound stay.
  while ((bytes_ > boundBytes_ || frames_.size() > frameLimit_) && frames_.size() > 1) {
    // The weight grows away from focus on either side: the farthest entry is the first
    // or the last one.
    auto first = frames_.begin();
    auto last = std::prev(frames_.end());
    auto victim = weightedDistance(first->first, focus, direction) >=
                          weightedDistance(last->first, focus, direction)
                      ? first
                      : last;
    // With at least two entries the ends differ, so the other end can go instead.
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
