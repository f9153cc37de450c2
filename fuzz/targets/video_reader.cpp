// The video reader on a file of any container FFmpeg opens (seeded with AVI and MP4):
// opened or refused, then frames asked for at both ends, in the middle, outside the
// video and through the non-waiting path in both directions, then closed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/ffmpeg/ffmpeg_video_reader.h"
#include "scratch_file.h"

namespace {

using kestro::fuzz::fail;

constexpr int kWidth = 32;
constexpr int kHeight = 24;

void checkFrame(bool delivered, const kestro::Picture& picture) {
  if (!delivered)
    return;
  if (picture.width != kWidth || picture.height != kHeight ||
      picture.pixels.size() != std::size_t{kWidth} * kHeight)
    fail("a frame delivered at another size than the reader's");
  for (const std::uint32_t pixel : picture.pixels) {
    if (kestro::pixelAlpha(pixel) != 255)
      fail("a frame delivered with a pixel that is not opaque");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = kestro::fuzz::writeScratchFile("video", data, size);
  kestro::FfmpegVideoReaderOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.cacheBytes = std::size_t{1} << 20;
  options.threads = 1;
  const std::unique_ptr<kestro::VideoReader> reader = kestro::makeFfmpegVideoReader(options);
  kestro::Picture picture;
  if (!reader->open(path)) {
    if (reader->readFrame(0, picture))
      fail("a frame delivered by a reader that did not open");
    return 0;
  }
  const int frames = reader->frameCount();
  if (frames < 0)
    fail("an open video with a negative number of frames");
  for (const int index : {0, frames - 1, frames / 2, frames, -1, 1})
    checkFrame(reader->readFrame(index, picture), picture);
  for (const auto& [index, speed] : {std::pair{frames / 3, 30.0}, std::pair{1, -30.0}}) {
    const kestro::PeekedFrame peeked = reader->peekFrame(index, speed, picture);
    checkFrame(peeked.delivered, picture);
  }
  reader->close();
  if (reader->readFrame(0, picture))
    fail("a frame delivered after the reader closed");
  return 0;
}
