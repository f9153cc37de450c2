#include "picture_writers.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace kestro::test {
namespace {

std::uint8_t red(std::uint32_t c) {
  return static_cast<std::uint8_t>(c >> 16);
}
std::uint8_t green(std::uint32_t c) {
  return static_cast<std::uint8_t>(c >> 8);
}
std::uint8_t blue(std::uint32_t c) {
  return static_cast<std::uint8_t>(c);
}

void save(SDL_Surface* surface, const std::filesystem::path& path) {
  const int result = SDL_SaveBMP(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  if (result != 0)
    throw std::runtime_error(std::string("SDL_SaveBMP: ") + SDL_GetError());
}

std::uint8_t* row(SDL_Surface* surface, int y) {
  return static_cast<std::uint8_t*>(surface->pixels) +
         static_cast<std::ptrdiff_t>(y) * surface->pitch;
}

// components: 3 for RGB, 4 for CMYK; fill writes one row of samples.
template <typename Fill>
std::vector<std::uint8_t> compress(const RgbImage& image, int components, J_COLOR_SPACE space,
                                   int quality, Fill fill) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = components;
  info.in_color_space = space;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> samples(static_cast<std::size_t>(image.width * components));
  while (info.next_scanline < info.image_height) {
    fill(static_cast<int>(info.next_scanline), samples);
    JSAMPROW rows[1] = {samples.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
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
      p[3 * x] = red(c);
      p[3 * x + 1] = green(c);
      p[3 * x + 2] = blue(c);
    }
  }
  save(surface, path);
}

void writeBmp8(const std::filesystem::path& path, const RgbImage& image) {
  std::vector<std::uint32_t> palette;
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
      const auto index =
          std::find(palette.begin(), palette.end(), at(image, x, y)) - palette.begin();
      p[x] = static_cast<std::uint8_t>(index);
    }
  }
  save(surface, path);
}

std::vector<std::uint8_t> encodeJpeg(const RgbImage& image, int quality) {
  return compress(image, 3, JCS_RGB, quality, [&](int y, std::vector<JSAMPLE>& s) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t c = at(image, x, y);
      s[static_cast<std::size_t>(3 * x)] = red(c);
      s[static_cast<std::size_t>(3 * x + 1)] = green(c);
      s[static_cast<std::size_t>(3 * x + 2)] = blue(c);
    }
  });
}

std::vector<std::uint8_t> encodeCmykJpeg(const RgbImage& image) {
  // Inverted samples C = R, M = G, Y = B, K = 255 (no black ink) give back the colour.
  return compress(image, 4, JCS_CMYK, 100, [&](int y, std::vector<JSAMPLE>& s) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t c = at(image, x, y);
      auto* p = &s[static_cast<std::size_t>(4 * x)];
      p[0] = red(c);
      p[1] = green(c);
      p[2] = blue(c);
      p[3] = 255;
    }
  });
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kestro::test
