/*
 * Loads a whole WAV file into memory, walks its chunks once and copies out the playable samples.
 * The walk checks and stores the format as soon as it meets it, but only notes where the sound
 * data lies, since the two may come in either order. The samples are cut to whole frames after the
 * walk, when the frame size is known. Refusals travel back as a text beside an empty result.
 */
#include "platform/wave_file.h"

#include <algorithm>
#include <limits>

#include "platform/file_bytes.h"

namespace kestro {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kMinFormatSize = 16;
// Size of the extensible format: 16 bytes of the plain one, cbSize, valid bits, channel
// mask, then the 16-byte sub-format GUID whose first two bytes are the format tag.
constexpr std::size_t kExtensibleFormatSize = 40;
constexpr std::size_t kSubFormatOffset = 24;

// Does no bounds check: the caller must know that at + 1 lies inside bytes.
std::uint16_t le16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Each byte is widened to 32 bits unsigned before shifting, because a top byte of 128 or more
// shifted by 24 would not fit a signed int. The caller guarantees four bytes from at.
std::uint32_t le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
         std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

// The array of 5 is four characters and the terminator, so an id of another length does not
// compile; the trailing space of "fmt " counts.
bool idIs(const std::vector<std::uint8_t>& bytes, std::size_t at, const char (&id)[5]) {
  for (std::size_t i = 0; i < 4; ++i) {
    if (bytes[at + i] != static_cast<unsigned char>(id[i]))
      return false;
  }
  return true;
}

WaveReadResult refused(std::string why) {
  return {std::nullopt, std::move(why)};
}

// Reads the "fmt " chunk body at [at, at + size) into wave; an error text, or empty.
std::string readFormat(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t size,
                       WaveData& wave) {
  // Must come first: the fields below are read up to byte 15 of the body without further checks.
  if (size < kMinFormatSize)
    return "the \"fmt \" chunk is " + std::to_string(size) + " bytes, shorter than 16";
  std::uint16_t tag = le16(bytes, at);
  // An extensible chunk too short to hold the sub-format keeps the tag 0xFFFE and is refused as
  // not PCM.
  if (tag == kFormatExtensible && size >= kExtensibleFormatSize)
    tag = le16(bytes, at + kSubFormatOffset);
  if (tag != kFormatPcm)
    return "sample format " + std::to_string(tag) + " is not PCM";
  const int channels = le16(bytes, at + 2);
  const std::uint32_t rate = le32(bytes, at + 4);
  const std::uint32_t bytesPerSecond = le32(bytes, at + 8);
  const int blockAlign = le16(bytes, at + 12);
  const int bits = le16(bytes, at + 14);
  if (channels != 1 && channels != 2)
    return std::to_string(channels) + " channels: only mono and stereo are played";
  if (bits != 8 && bits != 16)
    return std::to_string(bits) + " bits per sample: only 8 and 16 are played";
  // The upper limit is the largest value the int sampleRate can hold.
  if (rate == 0 || rate > 0x7FFFFFFF)
    return "sample rate " + std::to_string(rate) + " Hz is not playable";
  // Stereo at 16 bits must state 2 * 16 / 8 = 4. With the checks above, this leaves frame sizes of
  // 1, 2 or 4, never 0.
  if (blockAlign != channels * bits / 8) {
    return "block size " + std::to_string(blockAlign) + " does not match " +
           std::to_string(channels) + " channels of " + std::to_string(bits) + " bits";
  }
  // wave is touched only once every check has passed.
  wave.channels = channels;
  wave.bitsPerSample = bits;
  wave.sampleRate = static_cast<int>(rate);
  wave.bytesPerSecond = bytesPerSecond;
  return {};
}

WaveReadResult parseWave(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty())
    return refused("the file is empty");
  if (bytes.size() < 12 || !idIs(bytes, 0, "RIFF") || !idIs(bytes, 8, "WAVE"))
    return refused("not a RIFF WAVE file");
  WaveData wave;
  bool haveFormat = false;
  std::optional<std::pair<std::size_t, std::size_t>> data;  // offset and size present
  std::size_t at = 12;
  // at never exceeds bytes.size() here, so the unsigned subtraction cannot wrap; the length check
  // before the loop and the one at its end keep it so.
  while (bytes.size() - at >= kChunkHeaderSize) {
    const std::size_t size = le32(bytes, at + 4);
    const std::size_t body = at + kChunkHeaderSize;
    const std::size_t available = bytes.size() - body;
    // Tested before the size check, so that a data chunk running past the end is clipped instead
    // of refused. Only the first data chunk counts; later ones are skipped.
    if (idIs(bytes, at, "data")) {
      // A recorder that stopped early, or one that never wrote the size back, leaves a
      // data chunk longer than the file: what is there is played.
      if (!data)
        data = std::pair{body, std::min(size, available)};
    } else if (size > available) {
      // Metadata cut off after the sound itself takes nothing from what plays.
      if (haveFormat && data)
        break;
      return refused("the \"" +
                     std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4) +
                     "\" chunk of " + std::to_string(size) +
                     " bytes runs past the end of the file");
    } else if (idIs(bytes, at, "fmt ") && !haveFormat) {
      if (std::string why = readFormat(bytes, body, size, wave); !why.empty())
        return refused(std::move(why));
      haveFormat = true;
    }
    // A chunk reaching the end of the file is the last one; stopping here also covers a clipped
    // data chunk, whose stated size must not move the position.
    if (size >= available)
      break;
    // A body at 20 with size 5 puts the next header at 26.
    at = body + size + (size & 1);  // chunks are padded to an even size
    if (at > bytes.size())
      break;
  }
  if (!haveFormat)
    return refused("no \"fmt \" chunk");
  if (!data)
    return refused("no \"data\" chunk");
  const auto block = static_cast<std::size_t>(wave.blockAlign());
  // Drops a partial last frame: 10 bytes in blocks of 4 keep 8. The division needs the format,
  // hence the wait until the walk is over.
  const std::size_t whole = data->second - data->second % block;
  const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(data->first);
  wave.samples.assign(first, first + static_cast<std::ptrdiff_t>(whole));
  return {std::move(wave), {}};
}

}  // namespace

std::int64_t WaveData::lengthMs() const {
  const std::int64_t perSecond =
      bytesPerSecond != 0 ? std::int64_t{bytesPerSecond} : std::int64_t{sampleRate} * blockAlign();
  if (perSecond <= 0)
    return 0;
  // Multiplied before dividing to keep the milliseconds: 22050 bytes at 44100 per second give 500.
  return static_cast<std::int64_t>(samples.size()) * 1000 / perSecond;
}

WaveReadResult readWaveFile(const std::filesystem::path& path) {
  FileBytes file = readFileBytes(path, std::numeric_limits<std::uintmax_t>::max());
  if (!file.bytes)
    return refused(std::move(file.error));
  const std::vector<std::uint8_t> bytes(file.bytes->begin(), file.bytes->end());
  // Releases the first copy of the file before parsing makes a further copy of the samples.
  file.bytes.reset();
  return parseWave(bytes);
}

}  // namespace kestro
