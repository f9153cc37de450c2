/*
 * Encodes text and pictures in memory and stores the result under one root folder. The text and
 * picture writers all end in writeBytes, which alone creates folders, opens the file and reports a
 * failed write. Because encoding comes first, text that has no CP932 form throws before an
 * existing file is touched.
 */
#include "output_folder.h"

#include <fstream>
#include <stdexcept>

#include "platform/picture_encoder.h"
#include "platform/text_encoder.h"

namespace kestro::demo {
namespace {

// Low byte first, as BMP fields require; shifting makes the result independent of the machine's
// byte order.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// A 24-bit bottom-up BMP with the 40-byte info header, as SDL and every viewer read it.
std::vector<std::uint8_t> encodeBmp24(const Raster& picture) {
  const auto w = static_cast<std::uint32_t>(picture.width);
  const auto h = static_cast<std::uint32_t>(picture.height);
  // BMP rows fill whole groups of four bytes: a width of 5 needs 15 bytes and takes 16.
  const std::uint32_t rowBytes = (w * 3 + 3) / 4 * 4;
  const std::uint32_t dataBytes = rowBytes * h;
  std::vector<std::uint8_t> out;
  out.reserve(54 + dataBytes);
  out.push_back('B');
  out.push_back('M');
  put32(out, 54 + dataBytes);
  put32(out, 0);
  // The pixels start after the 14-byte file header and the 40-byte info header.
  put32(out, 54);
  put32(out, 40);
  put32(out, w);
  // A positive height means the bottom row is stored first, which is why the loop below counts y
  // down.
  put32(out, h);
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);
  put32(out, dataBytes);
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t c = picture.at(x, y);
      // BMP stores blue, green, red, so the low byte of a pixel is its blue part.
      out.push_back(static_cast<std::uint8_t>(c & 0xFF));
      out.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
      out.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
    }
    for (std::uint32_t pad = w * 3; pad < rowBytes; ++pad)
      out.push_back(0);
  }
  return out;
}

}  // namespace

OutputFolder::OutputFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path OutputFolder::pathOf(std::string_view name) const {
  std::string relative(name);
  // On systems where a backslash is an ordinary character, the whole name would otherwise become a
  // single file name.
  for (char& c : relative)
    if (c == '\\')
      c = '/';
  return root_ / relative;
}

void OutputFolder::writeBytes(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
  const std::filesystem::path path = pathOf(name);
  // Opening a stream does not create missing folders, so they have to exist first.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // The stream keeps its error state, so this one check covers a failed open as well as a failed
  // write.
  if (!out)
    throw std::runtime_error("cannot write " + path.string());
}

void OutputFolder::writeUtf8(std::string_view name, std::string_view text) const {
  writeBytes(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void OutputFolder::writeCp932(std::string_view name, const std::vector<std::string>& lines) const {
  std::string text;
  for (const std::string& line : lines) {
    // The last line gets its line end too, so callers pass lines without one.
    text += line;
    text += "\r\n";
  }
  const auto encoded = encodeCp932(text);
  if (!encoded)
    throw std::runtime_error(std::string(name) + ": text without a CP932 code");
  writeBytes(name, std::vector<std::uint8_t>(encoded->begin(), encoded->end()));
}

void OutputFolder::writeBmp(std::string_view name, const Raster& picture) const {
  writeBytes(name, encodeBmp24(picture));
}

void OutputFolder::writeJpeg(std::string_view name, const Raster& picture, int quality) const {
  writeBytes(name, encodeJpeg(picture.width, picture.height, picture.pixels, quality));
}

}  // namespace kestro::demo
