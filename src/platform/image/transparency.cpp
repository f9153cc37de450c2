/*
 * Rewrites the alpha of a picture in place. The key colour, given or taken from a corner pixel, is
 * fixed before the loop starts, so changing that corner does not affect later comparisons.
 */
#include <cstdint>

#include "platform/image/picture_loader.h"

namespace kestro {

void applyTransparency(Picture& picture, Transparency transparency) {
  // The corner reads below need at least one pixel.
  if (picture.pixels.empty())
    return;
  bool keyed = transparency.kind != Transparency::Kind::None;
  std::uint32_t key = transparency.colour;
  if (transparency.kind == Transparency::Kind::BottomLeftPixel)
    key = pixelRgb(picture.pixel(0, picture.height - 1));
  else if (transparency.kind == Transparency::Kind::TopLeftPixel)
    key = pixelRgb(picture.pixel(0, 0));
  for (std::uint32_t& p : picture.pixels) {
    const std::uint32_t rgb = pixelRgb(p);
    p = (keyed && rgb == key) ? rgb : (rgb | 0xFF000000u);
  }
}

}  // namespace kestro
