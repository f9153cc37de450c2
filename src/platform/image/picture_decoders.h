#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/picture.h"

namespace kestro {

// Decoders of the two picture formats. Each returns an opaque picture (alpha 255) or
// raises FormatFault with the reason alone; the caller adds the picture's name.

// Windows bitmap through SDL's reader: 1, 4, 8, 16, 24 and 32 bits per pixel, palette,
// bit-field and run-length variants.
Picture decodeBmp(std::span<const std::uint8_t> bytes);

// Baseline and progressive JPEG (grey, YCbCr, CMYK) through libjpeg.
Picture decodeJpeg(std::span<const std::uint8_t> bytes);

// Why a picture of this size may not be allocated; empty when it may.
std::string pictureSizeFault(std::int64_t width, std::int64_t height);

}  // namespace kestro
