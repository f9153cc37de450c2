#pragma once

#include <cstdint>
#include <vector>

namespace kestro::demo {

// Mono 16-bit PCM at 22050 Hz, the output format of the sound device, written with the
// canonical 44-byte header so that the measured length (bytes per second at offset 28,
// data size at offset 40) is the real one.
constexpr int kSampleRate = 22050;

std::vector<std::uint8_t> encodeWave(const std::vector<double>& samples);

}  // namespace kestro::demo
