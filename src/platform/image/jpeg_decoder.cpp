// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/format_fault.h"
#include "platform/image/picture_decoders.h"

namespace kestro {
namespace {

// libjpeg reports a fatal error by calling error_exit, which by default ends the
// process; ours jumps back to the decode call instead. Warnings are ignored, as other
// readers do (stray bytes before a marker and the like), except running out of data:
// a truncated file, or a scan cut short by the next marker, is a damaged picture, not
// one to fill with grey. (A few hundred bytes whose frame claims 16384 x 3335 pixels
// and whose scan ends at once would otherwise be decoded whole, as 218 MB of grey.)
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void failDecode(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  manager->base.format_message(info, manager->message);
  std::longjmp(manager->jump, 1);
}

void onMessage(j_common_ptr info, int level) {
  if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER))
    failDecode(info);
}

void ignoreOutput(j_common_ptr) {}

// What the decode pass fills; owned by the caller so that nothing with a destructor
// lives in the frame that setjmp returns to.
struct JpegOutput {
  Picture picture;
  std::vector<JSAMPLE> row;
  std::string fault;
};

std::uint32_t packRgb(unsigned r, unsigned g, unsigned b) {
  return 0xFF000000u | r << 16 | g << 8 | b;
}

// Adobe writers store CMYK inverted (0 = full ink); plain CMYK has 255 = full ink.
std::uint32_t packCmyk(unsigned c, unsigned m, unsigned y, unsigned k, bool inverted) {
  if (!inverted) {
    c = 255 - c;
    m = 255 - m;
    y = 255 - y;
    k = 255 - k;
  }
  return packRgb(c * k / 255, m * k / 255, y * k / 255);
}

// Returns false with output.fault set when libjpeg gives up on the data.
bool decodeInto(std::span<const std::uint8_t> bytes, JpegOutput& output) {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = failDecode;
  errors.base.emit_message = onMessage;
  errors.base.output_message = ignoreOutput;
  if (setjmp(errors.jump) != 0) {
    output.fault = errors.message;
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  output.fault = pictureSizeFault(info.image_width, info.image_height);
  if (!output.fault.empty()) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);

  const auto width = static_cast<std::size_t>(info.output_width);
  const auto channels = static_cast<std::size_t>(info.output_components);
  output.picture.width = static_cast<int>(info.output_width);
  output.picture.height = static_cast<int>(info.output_height);
  try {
    output.picture.pixels.resize(width * info.output_height);
    output.row.resize(width * channels);
  } catch (...) {
    jpeg_destroy_decompress(&info);
    throw;
  }
  const bool inverted = info.saw_Adobe_marker != 0;
  while (info.output_scanline < info.output_height) {
    const std::size_t y = info.output_scanline;
    JSAMPROW rows[1] = {output.row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    std::uint32_t* out = &output.picture.pixels[y * width];
    for (std::size_t x = 0; x < width; ++x) {
      const JSAMPLE* s = &output.row[x * channels];
      out[x] = cmyk ? packCmyk(s[0], s[1], s[2], s[3], inverted) : packRgb(s[0], s[1], s[2]);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

Picture decodeJpeg(std::span<const std::uint8_t> bytes) {
  JpegOutput output;
  if (!decodeInto(bytes, output))
    throw FormatFault("JPEG cannot be decoded: " + output.fault);
  return std::move(output.picture);
}

}  // namespace kestro
