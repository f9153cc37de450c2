#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace kestro::tool {

// The sound of a headless drive, kept as it is mixed and written as a WAV file: 16-bit
// PCM, two channels, at the mix's rate.
class WavRecording {
 public:
  explicit WavRecording(int rate) : rate_(rate) {}

  // Appends interleaved left, right samples.
  void append(std::span<const std::int16_t> samples);
  std::size_t frames() const { return samples_.size() / 2; }
  // Writes the canonical 44-byte header and the samples; false when the file cannot be
  // written or the data does not fit a WAV file's 32-bit sizes.
  bool write(const std::filesystem::path& path) const;

 private:
  int rate_;
  std::vector<std::int16_t> samples_;
};

}  // namespace kestro::tool
