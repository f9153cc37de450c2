/*
 * Builds a complete wave file in memory, header first and then the samples as 16-bit integers.
 */
#include "wave_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace kestro::demo {
namespace {

// Appends the lowest bytes of v, low byte first as RIFF wants: 22050 (0x5622) in two bytes becomes
// 22 56.
void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int k = 0; k < bytes; ++k)
    out.push_back(static_cast<std::uint8_t>((v >> (8 * k)) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> encodeWave(const std::vector<double>& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  for (const char c : std::string_view("RIFF"))
    out.push_back(static_cast<std::uint8_t>(c));
  // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44.
  put(out, 36 + dataBytes, 4);
  for (const char c : std::string_view("WAVEfmt "))
    out.push_back(static_cast<std::uint8_t>(c));
  put(out, 16, 4);
  put(out, 1, 2);  // PCM
  put(out, 1, 2);  // mono
  put(out, kSampleRate, 4);
  put(out, kSampleRate * 2, 4);
  put(out, 2, 2);
  put(out, 16, 2);
  for (const char c : std::string_view("data"))
    out.push_back(static_cast<std::uint8_t>(c));
  put(out, dataBytes, 4);
  for (const double s : samples) {
    // Clamping comes before scaling, so loud mixes flatten at 32000 instead of wrapping round;
    // -0.5 becomes -16000.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32000.0));
    put(out, static_cast<std::uint16_t>(v), 2);
  }
  return out;
}

}  // namespace kestro::demo
