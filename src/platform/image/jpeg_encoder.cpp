// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>
// clang-format on

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/picture_encoder.h"

namespace kestro {

// The samples are interleaved rows, top row first and without padding, so samples.bytes must hold
// width * height * components bytes.
std::vector<std::uint8_t> encodeJpegSamples(const JpegSamples& samples, int quality,
                                            JpegChroma chroma) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(samples.width);
  info.image_height = static_cast<JDIMENSION>(samples.height);
  info.input_components = samples.components;
  info.in_color_space = samples.components == 4 ? JCS_CMYK : JCS_RGB;
  // The defaults depend on the input colour space, so that is set first. They also reset quality
  // and sampling, so both are adjusted only afterwards.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // For RGB input the defaults store colour at half the resolution in both directions; factors of
  // 1 throughout keep a colour sample for every pixel.
  if (chroma == JpegChroma::Full) {
    for (int c = 0; c < info.num_components; ++c) {
      info.comp_info[c].h_samp_factor = 1;
      info.comp_info[c].v_samp_factor = 1;
    }
  }
  jpeg_start_compress(&info, TRUE);
  const std::size_t rowBytes =
      static_cast<std::size_t>(samples.width) * static_cast<std::size_t>(samples.components);
  // libjpeg takes rows through a non-const pointer, so each one is copied out of the const
  // samples.
  std::vector<JSAMPLE> row(rowBytes);
  // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
  while (info.next_scanline < info.image_height) {
    const std::uint8_t* from = samples.bytes.data() + info.next_scanline * rowBytes;
    for (std::size_t i = 0; i < rowBytes; ++i)
      row[i] = static_cast<JSAMPLE>(from[i]);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // The address and size are final only after jpeg_finish_compress, as libjpeg may move to a
  // larger buffer while it writes. The buffer comes from malloc and is ours to free.
  std::vector<std::uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

// Drops the top byte of each pixel: 0x00FF8040 becomes the bytes FF, 80, 40.
std::vector<std::uint8_t> encodeJpeg(int width, int height, const std::vector<std::uint32_t>& rgb,
                                     int quality, JpegChroma chroma) {
  JpegSamples samples{width, height, 3, {}};
  samples.bytes.reserve(rgb.size() * 3);
  for (const std::uint32_t c : rgb) {
    samples.bytes.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
    samples.bytes.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
    samples.bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
  }
  return encodeJpegSamples(samples, quality, chroma);
}

}  // namespace kestro
