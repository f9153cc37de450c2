#pragma once

#include <cstddef>
#include <cstdint>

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

}  // namespace kestro::fuzz
