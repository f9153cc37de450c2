#include "wave_writer.h"

#include <fstream>

namespace kestro::test {

// A canonical 44-byte header WAV of 8-bit mono PCM at 8000 samples per second.
void writeWave(const std::filesystem::path& path, std::uint32_t samples) {
  const auto le32 = [](std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const auto le16 = [](std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
  };
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  le32(out, 36 + samples);
  out << "WAVEfmt ";
  le32(out, 16);
  le16(out, 1);     // PCM
  le16(out, 1);     // mono
  le32(out, 8000);  // samples per second
  le32(out, 8000);  // bytes per second
  le16(out, 1);     // block align
  le16(out, 8);     // bits per sample
  out << "data";
  le32(out, samples);
  out << std::string(samples, '\x80');
}

}  // namespace kestro::test
