#pragma once

#include <filesystem>
#include <memory>

#include "platform/picture.h"

namespace kestro {

// Decodes a whole video stream the plainest way FFmpeg's libraries allow: packets read
// in file order, each picture taken from the decoder and dropped (or converted to a
// picture of the video's own size as the reader converts its frames), no seeking, no
// cache. The yardstick of the video reader's benchmark, in the same process as the
// reader.
class PlainVideoDecode {
 public:
  PlainVideoDecode();
  ~PlainVideoDecode();
  PlainVideoDecode(const PlainVideoDecode&) = delete;
  PlainVideoDecode& operator=(const PlainVideoDecode&) = delete;

  // Opens the first video stream of file with a decoder of threads threads (0: chosen
  // by the number of processors). False when it cannot be decoded.
  bool open(const std::filesystem::path& file, int threads);
  // Decodes every frame from the start; with into, converts each into it as the reader
  // would (32-bit pixels, every pixel opaque). Returns the number of pictures decoded;
  // may be called once per open.
  int decodeAll(Picture* into);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kestro
