#pragma once

#include <cstdint>
#include <vector>

namespace kestro {

// How a JPEG samples the colour: Subsampled halves the chroma both ways (libjpeg's
// default, as the title pictures are stored); Full keeps every pixel's own chroma, so that
// flat 8 x 8 blocks decode flat.
enum class JpegChroma { Subsampled, Full };

// Interleaved 8-bit samples of a picture, row-major, top row first: 3 a pixel (R, G, B) or
// 4 (C, M, Y, K, stored as given and marked as Adobe's writers mark them).
struct JpegSamples {
  int width = 0;
  int height = 0;
  int components = 3;
  std::vector<std::uint8_t> bytes;
};

// Compresses the samples into a baseline JPEG file; quality 1 to 100.
std::vector<std::uint8_t> encodeJpegSamples(const JpegSamples& samples, int quality,
                                            JpegChroma chroma);

// Compresses a picture into a baseline JFIF file. rgb holds width * height pixels
// 0xRRGGBB, row-major, top row first; quality 1 to 100.
std::vector<std::uint8_t> encodeJpeg(int width, int height, const std::vector<std::uint32_t>& rgb,
                                     int quality, JpegChroma chroma = JpegChroma::Subsampled);

}  // namespace kestro
