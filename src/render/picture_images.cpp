/*
 * Wraps a picture's pixels as a QImage without copying them, and builds the converted copies that
 * the cache hands out. The cache converts on the first request for a picture's address and again
 * whenever the pixel pointer or size differs; otherwise it returns the stored image.
 */
#include "render/picture_images.h"

#include <algorithm>
#include <cstdint>

namespace kestro {
namespace {

// Widening before the product keeps large sizes from overflowing int; a 4 by 3 picture must hold
// exactly 12 pixels.
bool wellFormed(const Picture& picture) {
  return picture.width > 0 && picture.height > 0 &&
         picture.pixels.size() ==
             static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
}

QImage wrapAs(const Picture& picture, QImage::Format format) {
  if (!wellFormed(picture))
    return {};
  return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                picture.height, static_cast<qsizetype>(picture.width) * 4, format);
}

}  // namespace

QImage wrapPicture(const Picture& picture) {
  return wrapAs(picture, QImage::Format_ARGB32);
}

QImage wrapOpaquePicture(const Picture& picture) {
  return wrapAs(picture, QImage::Format_RGB32);
}

const QImage& PictureImageCache::image(const Picture& picture) {
  Entry& entry = images_[&picture];
  // Only the pixel address and the size are compared, so pixels rewritten in the same buffer go
  // unnoticed.
  if (entry.pixels == picture.pixels.data() && entry.width == picture.width &&
      entry.height == picture.height)
    return entry.image;
  entry.pixels = picture.pixels.data();
  entry.width = picture.width;
  entry.height = picture.height;
  const bool opaque = std::all_of(picture.pixels.begin(), picture.pixels.end(),
                                  [](std::uint32_t pixel) { return pixelAlpha(pixel) == 255; });
  // convertToFormat copies, so the cached image no longer depends on the picture's memory.
  entry.image = wrapPicture(picture).convertToFormat(opaque ? QImage::Format_RGB32
                                                            : QImage::Format_ARGB32_Premultiplied);
  return entry.image;
}

}  // namespace kestro
