#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace kestro {

// Encodes RGB frames into an AVI file with MPEG-4 video, the container and codec the
// video reader plays. Output is bit-exact for the same frames: one encoder thread, no
// encoder version written into the file. Faults (no encoder, unwritable file) throw
// std::runtime_error naming the file.
class AviWriter {
 public:
  struct Options {
    int width = 0;   // even
    int height = 0;  // even
    int framesPerSecond = 15;
    // Fixed quantiser, 2 (best) to 31; the files are seeked frame by frame, so a
    // moderate value keeps them small without visible blocks.
    int quantiser = 8;
    // Frames between key frames: the reader seeks to the last key frame before a frame.
    int keyFrameInterval = 30;
  };

  AviWriter(const std::filesystem::path& path, const Options& options);
  ~AviWriter();
  AviWriter(const AviWriter&) = delete;
  AviWriter& operator=(const AviWriter&) = delete;

  // One frame of width * height pixels, three bytes each (red, green, blue), top row first.
  void writeFrame(std::span<const std::uint8_t> rgb);
  // Flushes the encoder and writes the index; called by the destructor when not called.
  void finish();

  int framesWritten() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kestro
