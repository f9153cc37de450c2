/*
 * Finds a picture on disk, reads it whole, picks the decoder by its first bytes and applies the
 * transparency. Loading from disk ends in the same function that decodes from memory, so both give
 * the same results. The inner helpers raise faults with the bare reason, and the two public entry
 * points put the picture's name in front. The size limit that the decoders consult before they
 * allocate pixels is kept here as well.
 */
#include "platform/image/picture_loader.h"

#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_path.h"
#include "platform/format_fault.h"
#include "platform/image/picture_decoders.h"

namespace kestro {
namespace fs = std::filesystem;

namespace {

// A BMP of the largest accepted size with 32 bits per pixel, and its headers.
constexpr std::uintmax_t kMaxFileBytes = static_cast<std::uintmax_t>(kMaxPicturePixels) * 4 + 65536;

// Input shorter than the signature is no match, and the length test keeps the loop inside the
// data.
bool startsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic) {
  if (bytes.size() < magic.size())
    return false;
  std::size_t i = 0;
  for (std::uint8_t m : magic) {
    if (bytes[i++] != m)
      return false;
  }
  return true;
}

std::string quoted(std::string_view name) {
  return "picture \"" + std::string(name) + "\": ";
}

// The size is checked before the buffer is allocated. A file that shrinks between the two steps
// makes the read fall short, which raises a fault instead of returning a partly filled buffer.
std::vector<std::uint8_t> readWholeFile(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec))
    throw FormatFault("is a folder, not a picture");
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec)
    throw FormatFault("cannot be read: " + ec.message());
  if (size == 0)
    throw FormatFault("file is empty");
  if (size > kMaxFileBytes)
    throw FormatFault("file is too large (" + std::to_string(size) + " bytes)");
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    throw FormatFault("cannot be read");
  return bytes;
}

Picture decodeAny(std::span<const std::uint8_t> bytes) {
  if (bytes.empty())
    throw FormatFault("file is empty");
  if (startsWith(bytes, {'B', 'M'}))
    return decodeBmp(bytes);
  if (startsWith(bytes, {0xFF, 0xD8, 0xFF}))
    return decodeJpeg(bytes);
  throw FormatFault("not a BMP or JPEG picture");
}

}  // namespace

std::string pictureSizeFault(std::int64_t width, std::int64_t height) {
  // The sides are tested first, so the product is formed only when neither exceeds its limit.
  if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels)
    return "picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels is larger than accepted";
  return {};
}

Picture decodePicture(std::span<const std::uint8_t> bytes, std::string_view name,
                      Transparency transparency) {
  Picture picture;
  try {
    picture = decodeAny(bytes);
  } catch (const FormatFault& fault) {
    throw FormatFault(quoted(name) + fault.what());
  }
  applyTransparency(picture, transparency);
  return picture;
}

Picture loadPicture(const fs::path& baseDir, std::string_view name, Transparency transparency) {
  const std::optional<fs::path> path = resolveDataPath(baseDir, name);
  if (!path)
    throw FormatFault(quoted(name) + "file not found");
  std::vector<std::uint8_t> bytes;
  try {
    bytes = readWholeFile(*path);
  } catch (const FormatFault& fault) {
    throw FormatFault(quoted(name) + fault.what());
  }
  // Called outside the try block because decodePicture names the picture in its own faults;
  // catching them here would add the name twice.
  return decodePicture(bytes, name, transparency);
}

}  // namespace kestro
