#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kestro::demo {

// One line of text as coverage, 0 (none) to 255 (inside a glyph), row-major, top row
// first, cropped to the ink with no margin.
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;

  bool empty() const { return width == 0 || height == 0; }
  std::uint8_t at(int x, int y) const {
    return coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
  }
};

// UTF-8 text in the bold Japanese sans-serif font that fontconfig finds (Noto Sans CJK
// JP), em height in pixels. Empty when no such font is installed, so that the caller can
// fall back to the block font. Safe to call from several threads.
TextBitmap renderText(std::string_view utf8, int pixelSize);

}  // namespace kestro::demo
