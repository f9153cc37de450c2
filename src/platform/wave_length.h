#pragma once

#include <filesystem>
#include <string>

namespace kestro {

// The length of a WAV file in whole seconds, read from the canonical 44-byte header:
// the data size at byte 40 divided by the bytes per second at byte 28 (both signed
// 32-bit), truncated toward zero; a negative quotient gives 0. No chunk is parsed, so a
// file with another header layout gives whatever those bytes hold. error is empty on
// success; otherwise it says what failed (the file cannot be read, or its bytes per
// second are 0) and seconds is 0.
struct WaveLength {
  int seconds = 0;
  std::string error;
};

WaveLength measureWaveLength(const std::filesystem::path& path);

}  // namespace kestro
