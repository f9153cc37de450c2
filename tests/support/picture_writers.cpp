/*
 * Turns RgbImage pixels into BMP files and JPEG bytes for tests, and reads and writes whole files.
 * The BMP writers fill an SDL surface row by row and pass it to save, which also frees it. The
 * JPEG functions return the encoded bytes, which writeBytes can put on disk.
 */
#include "picture_writers.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/picture_encoder.h"

namespace kestro::test {
namespace {

// The cast keeps the low byte: 0x102030 gives red 0x10, and green shifts to 0x1020 and keeps 0x20.
std::uint8_t red(std::uint32_t c) {
  return static_cast<std::uint8_t>(c >> 16);
}
std::uint8_t green(std::uint32_t c) {
  return static_cast<std::uint8_t>(c >> 8);
}
std::uint8_t blue(std::uint32_t c) {
  return static_cast<std::uint8_t>(c);
}

// Takes ownership of the surface and frees it before checking the result, so a failed save does
// not leak it.
void save(SDL_Surface* surface, const std::filesystem::path& path) {
  const int result = SDL_SaveBMP(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  if (result != 0)
    throw std::runtime_error(std::string("SDL_SaveBMP: ") + SDL_GetError());
}

// Steps by pitch, not width, because SDL may pad rows: two 24-bit pixels take 6 bytes but the row
// spans 8.
std::uint8_t* row(SDL_Surface* surface, int y) {
  return static_cast<std::uint8_t*>(surface->pixels) +
         static_cast<std::ptrdiff_t>(y) * surface->pitch;
}

std::uint32_t at(const RgbImage& image, int x, int y) {
  return image.rgb[static_cast<std::size_t>(y * image.width + x)];
}

}  // namespace

void writeBmp24(const std::filesystem::path& path, const RgbImage& image) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < image.height; ++y) {
    std::uint8_t* p = row(surface, y);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t c = at(image, x, y);
      // RGB24 stores red, green and blue in that byte order in memory on every platform.
      p[3 * x] = red(c);
      p[3 * x + 1] = green(c);
      p[3 * x + 2] = blue(c);
    }
  }
  save(surface, path);
}

void writeBmp8(const std::filesystem::path& path, const RgbImage& image) {
  std::vector<std::uint32_t> palette;
  // Colours enter the palette in order of first appearance, so pixels A, B, A give A index 0 and B
  // index 1.
  for (std::uint32_t c : image.rgb) {
    if (std::find(palette.begin(), palette.end(), c) == palette.end())
      palette.push_back(c);
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 8, SDL_PIXELFORMAT_INDEX8);
  std::vector<SDL_Color> colours;
  for (std::uint32_t c : palette)
    colours.push_back(SDL_Color{red(c), green(c), blue(c), 255});
  SDL_SetPaletteColors(surface->format->palette, colours.data(), 0,
                       static_cast<int>(colours.size()));
  for (int y = 0; y < image.height; ++y) {
    std::uint8_t* p = row(surface, y);
    for (int x = 0; x < image.width; ++x) {
      // The search always succeeds, since the palette was built from these same pixels.
      const auto index =
          std::find(palette.begin(), palette.end(), at(image, x, y)) - palette.begin();
      p[x] = static_cast<std::uint8_t>(index);
    }
  }
  save(surface, path);
}

std::vector<std::uint8_t> encodeJpeg(const RgbImage& image, int quality) {
  // The qualified name selects the platform encoder; the enclosing namespace has a function of the
  // same name.
  return kestro::encodeJpeg(image.width, image.height, image.rgb, quality, JpegChroma::Full);
}

std::vector<std::uint8_t> encodeCmykJpeg(const RgbImage& image) {
  // Inverted samples C = R, M = G, Y = B, K = 255 (no black ink) give back the colour.
  JpegSamples samples{image.width, image.height, 4, {}};
  for (const std::uint32_t c : image.rgb)
    samples.bytes.insert(samples.bytes.end(), {red(c), green(c), blue(c), 255});
  return encodeJpegSamples(samples, 100, JpegChroma::Full);
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, not an exception.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // Replaces an existing file; the parent folder must already exist.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kestro::test
