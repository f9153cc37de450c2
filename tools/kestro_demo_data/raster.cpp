/*
 * Draws into a plain pixel array and drops whatever falls outside the picture. Rectangles, circles
 * and text all end in fillRect, which cuts the rectangle to the picture once, while line tests
 * each pixel by itself. Colours replace what was there without blending, so the order of calls
 * decides what stays visible.
 */
#include "raster.h"

#include <algorithm>
#include <cstdlib>

#include "pixel_font.h"

namespace kestro::demo {

Raster::Raster(int w, int h, std::uint32_t colour)
    : width(w),
      height(h),
      pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), colour) {}

void Raster::fill(std::uint32_t colour) {
  std::fill(pixels.begin(), pixels.end(), colour);
}

void Raster::fillRect(int x, int y, int w, int h, std::uint32_t colour) {
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  // A rectangle wholly left of the picture, say x = -5 and w = 3, gives x0 = 0 and x1 = -2; the
  // max(x0, x1) below turns that into an empty span.
  const int x1 = std::min(x + w, width);
  const int y1 = std::min(y + h, height);
  for (int row = y0; row < y1; ++row) {
    auto* p = &pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width)];
    std::fill(p + x0, p + std::max(x0, x1), colour);
  }
}

void Raster::frameRect(int x, int y, int w, int h, std::uint32_t colour) {
  fillRect(x, y, w, 1, colour);
  fillRect(x, y + h - 1, w, 1, colour);
  fillRect(x, y, 1, h, colour);
  fillRect(x + w - 1, y, 1, h, colour);
}

void Raster::fillCircle(int cx, int cy, int radius, std::uint32_t colour) {
  for (int dy = -radius; dy <= radius; ++dy) {
    int half = 0;
    // Finds the widest half row still inside the circle: radius 5 at dy = 3 gives half = 4, a row
    // of 9 pixels.
    while ((half + 1) * (half + 1) + dy * dy <= radius * radius)
      ++half;
    fillRect(cx - half, cy + dy, 2 * half + 1, 1, colour);
  }
}

void Raster::line(int x0, int y0, int x1, int y1, std::uint32_t colour) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    if (x0 >= 0 && y0 >= 0 && x0 < width && y0 < height)
      pixels[static_cast<std::size_t>(y0) * static_cast<std::size_t>(width) +
             static_cast<std::size_t>(x0)] = colour;
    if (x0 == x1 && y0 == y1)
      return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Raster::text(int x, int y, std::string_view ascii, int scale, std::uint32_t colour) {
  for (const char c : ascii) {
    const Glyph& g = glyphOf(c);
    for (int row = 0; row < kGlyphHeight; ++row)
      for (int col = 0; col < kGlyphWidth; ++col)
        if (g[static_cast<std::size_t>(row)] & (1u << (kGlyphWidth - 1 - col)))
          fillRect(x + col * scale, y + row * scale, scale, scale, colour);
    x += (kGlyphWidth + 1) * scale;
  }
}

int textWidth(std::string_view ascii, int scale) {
  const auto n = static_cast<int>(ascii.size());
  // The gap after the last letter is not counted: two letters at scale 2 give (2 * 6 - 1) * 2 =
  // 22.
  return n == 0 ? 0 : (n * (kGlyphWidth + 1) - 1) * scale;
}

}  // namespace kestro::demo
