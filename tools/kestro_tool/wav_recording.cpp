/*
 * Gathers samples in memory and writes them as a WAV file in one go. write builds the complete
 * file in a buffer, and the order of its put calls is the file's layout.
 */
#include "wav_recording.h"

#include <array>
#include <fstream>
#include <limits>

namespace kestro::tool {
namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;

// Lowest byte first: 0x1234 in 2 bytes becomes 34 12.
void putLe(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The array's fifth char is the terminating zero, which is left out.
void putTag(std::vector<char>& out, const char (&tag)[5]) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

void WavRecording::append(std::span<const std::int16_t> samples) {
  samples_.insert(samples_.end(), samples.begin(), samples.end());
}

bool WavRecording::write(const std::filesystem::path& path) const {
  // Counted in 64 bits so the limit check sees the true size before the casts to 32 bits.
  const std::uint64_t dataBytes = std::uint64_t{samples_.size()} * kBytesPerSample;
  constexpr std::uint64_t kHeaderBytes = 36;  // after the RIFF size field
  if (dataBytes + kHeaderBytes > std::numeric_limits<std::uint32_t>::max())
    return false;
  const auto rate = static_cast<std::uint32_t>(rate_);
  std::vector<char> out;
  putTag(out, "RIFF");
  putLe(out, static_cast<std::uint32_t>(kHeaderBytes + dataBytes), 4);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  // Size of the format fields up to the "data" tag: 2 + 2 + 4 + 4 + 2 + 2.
  putLe(out, 16, 4);
  putLe(out, 1, 2);  // PCM
  putLe(out, kChannels, 2);
  putLe(out, rate, 4);
  putLe(out, rate * kChannels * kBytesPerSample, 4);
  putLe(out, kChannels * kBytesPerSample, 2);
  putLe(out, 8 * kBytesPerSample, 2);
  putTag(out, "data");
  putLe(out, static_cast<std::uint32_t>(dataBytes), 4);
  // Samples little-endian whatever the machine.
  out.reserve(out.size() + dataBytes);
  for (const std::int16_t sample : samples_)
    putLe(out, static_cast<std::uint16_t>(sample), 2);
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // Flushing pushes out buffered bytes, so a failed open, write or flush all show up in this one
  // result.
  return static_cast<bool>(file.flush());
}

}  // namespace kestro::tool
