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
  // Both are sizes: read unsigned, so that no header gives a negative length.
  const std::uint32_t bytesPerSecond = littleEndian32(header, 28);
  const std::uint32_t dataSize = littleEndian32(header, 40);
  if (bytesPerSecond == 0)
    return {0, "division by zero: " + path.string() + " gives 0 bytes per second"};
  const std::uint32_t seconds = dataSize / bytesPerSecond;
  return {seconds > std::uint32_t{INT32_MAX} ? INT32_MAX : static_cast<int>(seconds), {}};
}

}  // namespace kestro
