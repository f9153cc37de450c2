#pragma once

#include <cstddef>
#include <memory>

#include "platform/video_reader.h"

namespace kestro {

struct FfmpegVideoReaderOptions {
  // Size of the pictures readFrame delivers; 0 (either side) keeps the video's own size.
  int width = 0;
  int height = 0;
  // Upper bound of the decoded frames kept for stepping back and forth, bytes of decoder
  // output (a 640 x 480 frame of 4:2:0 video is 460 800 bytes, so 64 MiB holds 145 of
  // them). At least the frame last delivered is always kept. Of a codec whose every frame
  // is a picture of its own (MJPEG, raw video) at most 8 frames are kept: any of them
  // decodes again from its own packet.
  std::size_t cacheBytes = std::size_t{64} << 20;
  // Decoder and converter threads; 0 lets them choose by the number of processors. One
  // by default: a drive shows at most one frame per drawn picture, far below what one
  // thread decodes, and a frame-threaded decoder holds back as many frames as it has
  // threads, which every seek (stepping back, jumps) pays for again.
  int threads = 1;
  // When set, counts every picture the decoder gives, for measuring how much a run of
  // reads decodes.
  std::size_t* decodedPictures = nullptr;
};

// The video reader over FFmpeg (libavformat, libavcodec, libswscale).
std::unique_ptr<VideoReader> makeFfmpegVideoReader(const FfmpegVideoReaderOptions& options = {});

}  // namespace kestro
