#pragma once

#include <cstddef>
#include <limits>
#include <map>

#include "platform/ffmpeg/av_frame_ptr.h"

namespace kestro {

// Decoded frames by frame number, as the decoder delivered them (no conversion), so that
// a key-frame interval decoded once serves every frame of it in either direction. The
// bytes held stay within the bound, and the frames held within the frame limit (none
// unless set): adding a frame drops those farthest from the frame being asked for, never
// the one just added.
class DecodedFrameCache {
 public:
  explicit DecodedFrameCache(std::size_t boundBytes) : boundBytes_(boundBytes) {}

  const AVFrame* find(int frameNumber) const;
  // The frame of the greatest number from lowest up to frameNumber; null if none.
  const AVFrame* latestInRange(int lowest, int frameNumber) const;
  // Keeps a reference to frame as frameNumber (replacing an older one), then trims the
  // cache around focus.
  void put(int frameNumber, const AVFrame& frame, int focus);
  void clear();
  // At most frames frames are held from now on (at least one).
  void setFrameLimit(std::size_t frames) { frameLimit_ = frames; }

  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return frames_.size(); }
  std::size_t boundBytes() const { return boundBytes_; }

 private:
  struct Held {
    AvFramePtr frame;
    std::size_t bytes = 0;
  };
  void trim(int keep, int focus);

  std::size_t boundBytes_;
  std::size_t frameLimit_ = std::numeric_limits<std::size_t>::max();
  std::size_t bytes_ = 0;
  std::map<int, Held> frames_;
};

}  // namespace kestro
