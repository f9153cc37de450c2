#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kestro::demo {

// An RGB picture being drawn: pixels 0xRRGGBB, row-major, top row first. Drawing clips
// to the picture, so callers may draw partly outside it.
struct Raster {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Raster() = default;
  Raster(int w, int h, std::uint32_t colour);

  void fill(std::uint32_t colour);
  void fillRect(int x, int y, int w, int h, std::uint32_t colour);
  void frameRect(int x, int y, int w, int h, std::uint32_t colour);
  void fillCircle(int cx, int cy, int radius, std::uint32_t colour);
  void line(int x0, int y0, int x1, int y1, std::uint32_t colour);
  // Text in the block font of pixel_font.h, each font pixel drawn as scale x scale.
  void text(int x, int y, std::string_view ascii, int scale, std::uint32_t colour);
  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// Width in pixels of text drawn at the given scale.
int textWidth(std::string_view ascii, int scale);

}  // namespace kestro::demo
