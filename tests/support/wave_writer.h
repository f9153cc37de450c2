#pragma once

#include <cstdint>
#include <filesystem>

namespace kestro::test {

// A canonical 44-byte header WAV of 8-bit mono PCM at 8000 samples per second, of
// samples samples of silence (8000 make one second); its folder is created.
void writeWave(const std::filesystem::path& path, std::uint32_t samples);

}  // namespace kestro::test
