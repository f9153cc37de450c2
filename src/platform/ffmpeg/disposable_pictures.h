#pragma once

#include <cstdint>
#include <span>

namespace kestro {

// The video codecs whose packets tell, in the header of each picture's units (NAL
// units), whether any other picture is built on them.
enum class NalCodec { kOther, kH264, kHevc };

// Tells the packets that hold only pictures no other picture is built on (the
// non-reference B-frames of a camera's H.264), read from the packet's own bytes. A jump
// into a long key-frame interval needs none of those before its target, and a packet
// left out of the decoder costs nothing, where one handed to a frame-threaded decoder to
// be skipped takes up one of its threads for a frame's turn.
// Whatever it cannot read for sure (another codec, a malformed packet, HEVC with
// temporal layers, whose non-reference pictures of a lower layer higher ones may use)
// it takes for a reference.
class DisposablePictures {
 public:
  // extradata: the stream's codec configuration, as FFmpeg gives it: an avcC or hvcC
  // record (MP4, MKV: units prefixed by their length), else start codes (AVI, raw
  // streams) or nothing.
  DisposablePictures(NalCodec codec, std::span<const std::uint8_t> extradata);
  DisposablePictures() = default;

  // True when the packet holds at least one picture unit and none of them is a reference.
  bool disposable(std::span<const std::uint8_t> packet) const;

 private:
  // Calls visit with the bytes of each unit; false when the packet does not parse.
  template <class Visit>
  bool forEachUnit(std::span<const std::uint8_t> packet, Visit&& visit) const;

  NalCodec codec_ = NalCodec::kOther;
  // Bytes of each unit's length prefix; 0: start codes.
  int lengthSize_ = 0;
};

}  // namespace kestro
