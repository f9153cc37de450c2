#pragma once

#include <cstdint>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace kestro {

// Where the frames of one video stream lie: one entry per frame in file order, with its
// timestamp in the stream's time base and whether decoding may start there.
struct FrameIndexEntry {
  std::int64_t timestamp = 0;
  std::int64_t position = 0;  // byte offset of the frame's data in the file
  int size = 0;
  bool keyFrame = false;
};

struct FrameIndex {
  std::vector<FrameIndexEntry> entries;
  // The entries came from reading the whole file, not from its index.
  bool scanned = false;
  // False when the file's key flags told nothing (all set, for a codec that is not
  // intra-only): only the first entry is then flagged, and pictures the decoder calls key
  // pictures are not believed either.
  bool keyFlagsTrusted = true;
};

// The frames of stream streamIndex from the file's own index; entries whose data lies
// beyond the end of the file (a truncated file with its index intact) are left out.
// When the file has no usable index, or one that ends before the frame count of the
// stream's header, the stream's packets are read once, without
// decoding, up to the end of the readable data (a damaged last frame is not counted); the
// demuxer indexes what it reads, so seeking works afterwards, and the file is then
// positioned at its start again. Codecs whose every frame is a picture of its own
// (MJPEG, raw video) have every entry marked as a key frame whatever the file says; of
// Cinepak read without index the key frames are told from the frames' own strips.
FrameIndex buildFrameIndex(AVFormatContext& format, int streamIndex);

}  // namespace kestro
