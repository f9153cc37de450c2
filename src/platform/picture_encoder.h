#pragma once

#include <cstdint>
#include <vector>

namespace kestro {

// Compresses a picture into a baseline JFIF file (as the title pictures are stored).
// rgb holds width * height pixels 0xRRGGBB, row-major, top row first; quality 1 to 100.
std::vector<std::uint8_t> encodeJpeg(int width, int height, const std::vector<std::uint32_t>& rgb,
                                     int quality);

}  // namespace kestro
