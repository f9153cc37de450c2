#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestro {

// The PCM sound of one WAV file: interleaved frames, 8-bit samples unsigned (128 silent),
// 16-bit samples signed little-endian.
struct WaveData {
  int channels = 0;       // 1 mono, 2 stereo
  int bitsPerSample = 0;  // 8 or 16
  int sampleRate = 0;     // frames per second
  // Bytes per second as the "fmt " chunk states it; the length is counted with it.
  std::uint32_t bytesPerSecond = 0;
  std::vector<std::uint8_t> samples;  // whole frames only

  int blockAlign() const { return channels * bitsPerSample / 8; }
  std::int64_t frameCount() const {
    return blockAlign() > 0 ? static_cast<std::int64_t>(samples.size()) / blockAlign() : 0;
  }
  // Length in whole milliseconds: data bytes / bytes per second, truncated, in 64 bits so
  // that a data chunk of up to 4 GiB cannot overflow. A chunk stating 0 bytes per second
  // is counted at sampleRate * blockAlign.
  std::int64_t lengthMs() const;
};

// A WAV file read, or why it was refused (error, in English, without the file name).
struct WaveReadResult {
  std::optional<WaveData> wave;
  std::string error;
};

// Reads a RIFF "WAVE" file by walking its chunks: chunks before, between and after "fmt "
// and "data" are skipped, an odd-sized chunk is followed by its pad byte, and the RIFF
// size field is not trusted (the chunks are walked to the end of the file). Accepted: PCM
// (also as WAVE_FORMAT_EXTENSIBLE) of 8 or 16 bits, mono or stereo, at any positive
// rate. A data chunk cut short by the end of the file keeps the whole frames present;
// another chunk cut short is ignored once "fmt " and "data" are read. Everything else is
// refused with a message.
WaveReadResult readWaveFile(const std::filesystem::path& path);

}  // namespace kestro
