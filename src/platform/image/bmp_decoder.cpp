#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "platform/format_fault.h"
#include "platform/image/picture_decoders.h"

namespace kestro {
namespace {

// Little-endian fields of the file and info headers.
std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t readU16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::int64_t readI32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(readU32(b, at));
}

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // OS/2 1.x: 16-bit width and height
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;

// Checks the headers before SDL sees them: SDL would allocate whatever size the header
// claims, and it accepts a file that ends inside its last pixel row, leaving the rest
// black. A stored picture must hold all its rows; only the padding after the very last
// row may be missing, as some writers leave it out.
void checkBmpHeaders(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFileHeaderSize + 4)
    throw FormatFault("BMP file header is cut short");
  const std::uint32_t pixelOffset = readU32(bytes, 10);
  const std::uint32_t infoSize = readU32(bytes, kFileHeaderSize);
  if (infoSize < kCoreHeaderSize || infoSize > bytes.size() - kFileHeaderSize)
    throw FormatFault("BMP info header is cut short or damaged");

  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t bitsPerPixel = 0;
  std::uint32_t compression = kUncompressed;
  if (infoSize == kCoreHeaderSize) {
    width = readU16(bytes, 18);
    height = readU16(bytes, 20);
    bitsPerPixel = readU16(bytes, 24);
  } else {
    if (infoSize < 16)
      throw FormatFault("BMP info header is damaged");
    width = readI32(bytes, 18);
    height = readI32(bytes, 22);
    bitsPerPixel = readU16(bytes, 28);
    compression = infoSize >= 20 ? readU32(bytes, 30) : kUncompressed;
  }
  if (height < 0)
    height = -height;  // rows stored top first
  if (width <= 0 || height <= 0)
    throw FormatFault("BMP has no pixels (" + std::to_string(width) + " x " +
                      std::to_string(height) + ")");
  if (const std::string fault = pictureSizeFault(width, height); !fault.empty())
    throw FormatFault(fault);

  if (compression != kUncompressed && compression != kBitFields)
    return;  // run-length data has no fixed size; SDL checks it as it reads
  if (bitsPerPixel <= 0 || bitsPerPixel > 32)
    throw FormatFault("BMP has " + std::to_string(bitsPerPixel) + " bits per pixel");
  const std::int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
  const std::int64_t lastRowBytes = (width * bitsPerPixel + 7) / 8;
  const std::int64_t start = pixelOffset != 0 ? pixelOffset : kFileHeaderSize + infoSize;
  const std::int64_t needed = start + rowBytes * (height - 1) + lastRowBytes;
  if (static_cast<std::int64_t>(bytes.size()) < needed)
    throw FormatFault("BMP pixel data is cut short (" + std::to_string(bytes.size()) + " of " +
                      std::to_string(needed) + " bytes)");
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::string sdlReason(const char* what) {
  const char* error = SDL_GetError();
  return std::string(what) + (error != nullptr && *error != '\0' ? std::string(": ") + error : "");
}

}  // namespace

Picture decodeBmp(std::span<const std::uint8_t> bytes) {
  checkBmpHeaders(bytes);
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw FormatFault("BMP file is too large");

  // SDL's reader needs no SDL_Init: it only parses memory and allocates surfaces.
  SDL_ClearError();
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr)
    throw FormatFault(sdlReason("BMP cannot be opened"));
  const SurfacePtr loaded(SDL_LoadBMP_RW(stream, 1));
  if (!loaded)
    throw FormatFault(sdlReason("BMP cannot be decoded"));
  const SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb)
    throw FormatFault(sdlReason("BMP cannot be converted"));

  Picture picture;
  picture.width = argb->w;
  picture.height = argb->h;
  const auto width = static_cast<std::size_t>(argb->w);
  picture.pixels.resize(width * static_cast<std::size_t>(argb->h));
  if (SDL_LockSurface(argb.get()) != 0)
    throw FormatFault(sdlReason("BMP cannot be converted"));
  const auto* base = static_cast<const std::uint8_t*>(argb->pixels);
  for (int y = 0; y < argb->h; ++y) {
    // SDL_PIXELFORMAT_ARGB8888 is one native 32-bit value per pixel, as Picture holds.
    std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * width],
                base + static_cast<std::ptrdiff_t>(y) * argb->pitch, width * 4);
  }
  SDL_UnlockSurface(argb.get());
  for (std::uint32_t& p : picture.pixels)
    p |= 0xFF000000u;
  return picture;
}

}  // namespace kestro
