#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace kestro {

// One decoded picture, row-major, top row first. Each pixel is one 32-bit value holding
// alpha in bits 24-31, red in 16-23, green in 8-15 and blue in 0-7 (0xAARRGGBB, not
// premultiplied; the layout of QImage::Format_ARGB32 on any byte order). Alpha is 0 for
// pixels of the transparent colour and 255 for all others.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width * height values

  std::uint32_t pixel(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

constexpr std::uint32_t pixelAlpha(std::uint32_t pixel) {
  return pixel >> 24;
}
// The colour without alpha, 0xRRGGBB.
constexpr std::uint32_t pixelRgb(std::uint32_t pixel) {
  return pixel & 0x00FFFFFFu;
}

// Which colour of a picture is drawn as see-through. The data files never name a colour:
// cab panel and overlay pictures take the colour of their bottom-left pixel, the analog
// clock that of its top-left pixel, and a few pictures (the panel background) are opaque.
struct Transparency {
  enum class Kind { None, Colour, BottomLeftPixel, TopLeftPixel };
  Kind kind = Kind::None;
  std::uint32_t colour = 0;  // 0xRRGGBB, used when kind is Colour

  static Transparency none() { return {}; }
  static Transparency ofColour(std::uint32_t rgb) { return {Kind::Colour, rgb & 0x00FFFFFFu}; }
  static Transparency bottomLeftPixel() { return {Kind::BottomLeftPixel, 0}; }
  static Transparency topLeftPixel() { return {Kind::TopLeftPixel, 0}; }
};

// Largest picture accepted, in pixels per side and in total; anything larger is treated
// as a damaged file rather than allocated.
constexpr int kMaxPictureSide = 16384;
constexpr std::int64_t kMaxPicturePixels = std::int64_t{8192} * 8192;

// Reads a picture named as a data file names it (Windows separators, any letter case;
// relative names against baseDir, see resolveDataPath) and applies the transparency. A
// picture that cannot be used raises FormatFault whose text names the picture as written
// and says why; the data file loaders call it inside their readDataFile parse step, which
// turns the fault into their own file's LoadError.
//
// The loaders of the data files and the cab panel are handed one by their caller, so that
// they need no decoder of their own: the image library's loadPicture
// (platform/image/picture_loader.h) is the program's.
using PictureLoader = std::function<Picture(const std::filesystem::path& baseDir,
                                            std::string_view name, Transparency transparency)>;

}  // namespace kestro
