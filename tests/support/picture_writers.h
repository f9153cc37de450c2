#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kestro::test {

// Test pictures written by the real encoders: SDL's BMP writer and the platform's JPEG
// encoder (libjpeg's compressor).
// Colours are 0xRRGGBB, row-major, top row first.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
};

void writeBmp24(const std::filesystem::path& path, const RgbImage& image);
// 8 bits per pixel with a palette of the image's distinct colours (at most 256).
void writeBmp8(const std::filesystem::path& path, const RgbImage& image);

// Baseline JPEG without chroma subsampling, so that flat 8x8 blocks decode flat.
std::vector<std::uint8_t> encodeJpeg(const RgbImage& image, int quality = 100);
// A CMYK JPEG with the Adobe marker; the samples are stored inverted (255 = no ink) as
// Adobe's writers store them.
std::vector<std::uint8_t> encodeCmykJpeg(const RgbImage& image);

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace kestro::test
