#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

#include "platform/video_reader.h"

namespace kestro {

// The memory a reader holds, bytes: now, and the most since the counters were made. For
// measuring; the reader adds and takes away, the one who made them reads them.
struct VideoReaderMemory {
  struct Count {
    std::atomic<std::size_t> now{0};
    std::atomic<std::size_t> peak{0};
    void add(std::size_t bytes) {
      const std::size_t after = now.fetch_add(bytes) + bytes;
      std::size_t seen = peak.load();
      while (after > seen && !peak.compare_exchange_weak(seen, after)) {
      }
    }
    void take(std::size_t bytes) { now.fetch_sub(bytes); }
    // Now holding bytes (one who counts all of its memory at once).
    void set(std::size_t bytes) {
      const std::size_t before = now.load();
      if (bytes > before)
        add(bytes - before);
      else
        take(before - bytes);
    }
  };
  // The frames kept at the size they are delivered (their pooled buffers, in use or not).
  Count cache;
  // The decoder's picture buffers (its reference and reordered pictures, one being
  // decoded per frame thread).
  Count decoder;
  // The 32-bit pictures converted ahead for the caller.
  Count presented;
  // The frames of expected jumps decoded beforehand, kept as the cache keeps frames.
  // (Beside them, while it works, the decoder that prepares them holds the pictures of
  // at most 4 frame threads, which are not counted.)
  Count prepared;
  std::size_t peakSum() const { return cache.peak + decoder.peak + presented.peak + prepared.peak; }
};

struct FfmpegVideoReaderOptions {
  // Size of the pictures the reader delivers; 0 (either side) keeps the video's own size.
  int width = 0;
  int height = 0;
  // Upper bound of the decoded frames kept for stepping back and forth and decoded ahead,
  // bytes. Frames are kept at the size they are delivered, 4:2:0 video as 4:2:0 (an
  // 800 x 450 frame with its rows padded is 576 000 bytes, so 256 MiB holds 466 of them:
  // a key-frame interval of 250 frames with room to decode the next), other video as
  // 32-bit pixels. Of a codec whose every frame is a picture of its own (MJPEG, raw
  // video) at most 8 frames are kept: any of them decodes again from its own packet.
  // Beside the frames kept, a few more at that size are in use at times: the one being
  // converted before the farthest goes, the one on screen and those converted ahead after
  // the cache dropped them (measured: 256 MiB bound, 257.1 MiB at most).
  std::size_t cacheBytes = std::size_t{256} << 20;
  // Decoder and converter threads; 0 chooses by the video: by the number of processors
  // for a picture of 1280 x 720 and more, else one (see the .cpp for why), and no more
  // decoder threads than keep the decoder's pictures within decoderBytes.
  int threads = 0;
  // Upper bound of the decoder's own pictures (references, reordered pictures, one being
  // decoded per frame thread), bytes, when the threads are chosen by the video: a
  // 1920 x 1080 picture is 3.1 MB, so 16 frame threads hold about 110 MB; a 3840 x 2160
  // one is 12.4 MB, 16 threads about 430 MB. Half the default would leave a 3840 x 2160
  // video 8 threads, each of its frames then taking about 1.8 times as long.
  std::size_t decoderBytes = std::size_t{512} << 20;
  // Decode ahead of the frame asked for, in the direction of travel. Off, the reader's
  // thread decodes only the frames peekFrame asks for.
  bool lookAhead = true;
  // When set, counts every picture the decoder gives, for measuring how much a run of
  // reads decodes.
  std::atomic<std::size_t>* decodedPictures = nullptr;
  // When set, counts the frames of expected jumps decoded beforehand (see
  // VideoReader::expectJumpsTo), for waiting until they are.
  std::atomic<int>* preparedFrames = nullptr;
  // When set, counts the memory the reader holds.
  VideoReaderMemory* memory = nullptr;
};

// The video reader over FFmpeg (libavformat, libavcodec, libswscale).
std::unique_ptr<VideoReader> makeFfmpegVideoReader(const FfmpegVideoReaderOptions& options = {});

}  // namespace kestro
