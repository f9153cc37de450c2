#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/format_fault.h"
#include "platform/image/picture_loader.h"
#include "platform/picture.h"
#include "scratch_file.h"

namespace kestro::fuzz {

// What every decoded picture promises: a size within the limits, one pixel per place, and
// every pixel opaque.
inline void checkDecodedPicture(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxPictureSide ||
      picture.height > kMaxPictureSide ||
      std::int64_t{picture.width} * picture.height > kMaxPicturePixels)
    fail("a picture decoded at a size outside the limits");
  if (picture.pixels.size() !=
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    fail("a picture's pixels do not fill its size");
  for (const std::uint32_t pixel : picture.pixels) {
    if (pixelAlpha(pixel) != 255)
      fail("a decoded picture has a pixel that is not opaque");
  }
}

// One decoder on bytes in memory, then the program's picture loader on the same bytes
// (format told by the first bytes, transparency applied): each gives a picture that keeps
// its promises, or a FormatFault.
inline void checkPictureReaders(std::span<const std::uint8_t> bytes,
                                Picture (*decode)(std::span<const std::uint8_t>)) {
  try {
    checkDecodedPicture(decode(bytes));
  } catch (const FormatFault&) {
  }
  try {
    const Picture picture = decodePicture(bytes, "picture", Transparency::bottomLeftPixel());
    if (picture.pixels.size() !=
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
      fail("a loaded picture's pixels do not fill its size");
  } catch (const FormatFault&) {
  }
}

}  // namespace kestro::fuzz
