#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

namespace kestro {

// A decoded frame as the reader keeps it: already at the size it is delivered, never
// changed once made, shared by the cache, the decoding thread and the frame on screen.
using SharedFrame = std::shared_ptr<const AVFrame>;
SharedFrame shareFrame(AVFrame* frame);  // takes ownership; null stays null

// Frames by frame number, so that a key-frame interval decoded once serves every frame of
// it in either direction. The bytes held stay within the bound and the frames within the
// frame limit (none unless set). When over either, the frames farthest from the focus go
// first, and those behind the direction of travel count four times their distance: a
// train rolling on needs what lies ahead, and only a short way back for a stop and a
// reversal. The frame just added is never dropped.
class DecodedFrameCache {
 public:
  explicit DecodedFrameCache(std::size_t boundBytes) : boundBytes_(boundBytes) {}

  SharedFrame find(int frameNumber) const;
  // The frame of the greatest number from lowest up to frameNumber; null if none.
  SharedFrame latestInRange(int lowest, int frameNumber) const;
  // The number of the frame held nearest to frameNumber (the lower one of two as near);
  // -1 when none is held.
  int nearest(int frameNumber) const;
  // Keeps frame as frameNumber (replacing an older one), then trims the cache around
  // focus; direction: +1 travel towards higher numbers, -1 towards lower ones.
  void put(int frameNumber, SharedFrame frame, int focus, int direction);
  void erase(int frameNumber);
  void clear();
  // At most frames frames are held from now on (at least one).
  void setFrameLimit(std::size_t frames) { frameLimit_ = frames; }

  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return frames_.size(); }
  std::size_t boundBytes() const { return boundBytes_; }

  // Bytes of one frame's picture data.
  static std::size_t bytesOf(const AVFrame& frame);

 private:
  struct Held {
    SharedFrame frame;
    std::size_t bytes = 0;
  };
  void trim(int keep, int focus, int direction);

  std::size_t boundBytes_;
  std::size_t frameLimit_ = std::numeric_limits<std::size_t>::max();
  std::size_t bytes_ = 0;
  std::map<int, Held> frames_;
};

}  // namespace kestro
