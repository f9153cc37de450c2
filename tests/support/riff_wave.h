#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace kestro::test {

// WAV files built chunk by chunk, so that tests can write both the files users have
// (extra chunks, odd sizes, extensible formats) and broken ones.

using Bytes = std::vector<std::uint8_t>;

inline void putLe16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

inline void putLe32(Bytes& out, std::uint32_t v) {
  putLe16(out, v & 0xFFFF);
  putLe16(out, v >> 16);
}

struct PcmFormat {
  int channels = 1;
  int bits = 16;
  int rate = 22050;
  int blockAlign() const { return channels * bits / 8; }
  std::uint32_t bytesPerSecond() const { return static_cast<std::uint32_t>(rate * blockAlign()); }
};

// The 16-byte body of a "fmt " chunk; tag 1 is PCM.
inline Bytes fmtBody(const PcmFormat& f, std::uint16_t tag = 1) {
  Bytes b;
  putLe16(b, tag);
  putLe16(b, static_cast<std::uint32_t>(f.channels));
  putLe32(b, static_cast<std::uint32_t>(f.rate));
  putLe32(b, f.bytesPerSecond());
  putLe16(b, static_cast<std::uint32_t>(f.blockAlign()));
  putLe16(b, static_cast<std::uint32_t>(f.bits));
  return b;
}

// frames of a sine tone at hertz, amplitude as a fraction of full scale, the same on
// every channel.
inline Bytes toneSamples(const PcmFormat& f, int frames, double hertz, double amplitude) {
  Bytes b;
  for (int i = 0; i < frames; ++i) {
    const double x = amplitude * std::sin(2 * std::numbers::pi * hertz * i / f.rate);
    for (int c = 0; c < f.channels; ++c) {
      if (f.bits == 8) {
        b.push_back(static_cast<std::uint8_t>(std::lround(128 + 127 * x)));
      } else {
        const auto s = static_cast<std::int16_t>(std::lround(32767 * x));
        putLe16(b, static_cast<std::uint16_t>(s));
      }
    }
  }
  return b;
}

struct Chunk {
  std::string id;  // four characters
  Bytes body;
  // The size written into the chunk header; the body's size when absent.
  std::optional<std::uint32_t> statedSize;
};

// "RIFF" size "WAVE" and the chunks, each odd-sized body followed by its pad byte.
inline Bytes riffWave(const std::vector<Chunk>& chunks) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (const Chunk& c : chunks) {
    body.insert(body.end(), c.id.begin(), c.id.end());
    putLe32(body, c.statedSize.value_or(static_cast<std::uint32_t>(c.body.size())));
    body.insert(body.end(), c.body.begin(), c.body.end());
    if (c.body.size() % 2 != 0)
      body.push_back(0);
  }
  Bytes out{'R', 'I', 'F', 'F'};
  putLe32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The canonical 44-byte header file of these samples.
inline Bytes canonicalWave(const PcmFormat& f, const Bytes& samples) {
  return riffWave({{"fmt ", fmtBody(f), {}}, {"data", samples, {}}});
}

inline std::filesystem::path writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace kestro::test
