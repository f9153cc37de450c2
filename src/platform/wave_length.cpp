#include "platform/wave_length.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace kestro {
namespace {

std::uint32_t littleEndian32(const std::array<unsigned char, 44>& bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
         std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

}  // namespace

WaveLength measureWaveLength(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return {0, "cannot open " + path.string()};
  std::array<unsigned char, 44> header{};
  if (!file.read(reinterpret_cast<char*>(header.data()), header.size()))
    return {0, "cannot read the header of " + path.string()};
  // Both fields are signed 32-bit integers, as the program has always read them: a
  // streamed file's "unknown" data size 0xFFFFFFFF is -1 and gives 0 s, not 24347 s.
  const auto bytesPerSecond = static_cast<std::int32_t>(littleEndian32(header, 28));
  const auto dataSize = static_cast<std::int32_t>(littleEndian32(header, 40));
  if (bytesPerSecond == 0)
    return {0, "division by zero: " + path.string() + " gives 0 bytes per second"};
  // Truncated toward zero; a length is never negative, whatever the header holds.
  const std::int64_t seconds = std::int64_t{dataSize} / bytesPerSecond;
  return {seconds < 0 ? 0 : static_cast<int>(seconds), {}};
}

}  // namespace kestro
