// The JPEG decoder on bytes in memory, then the program's picture loader on the same
// bytes (format told by the first bytes, transparency applied): a picture, or a
// FormatFault.
#include <cstddef>
#include <cstdint>
#include <span>

#include "picture_checks.h"
#include "platform/format_fault.h"
#include "platform/image/picture_decoders.h"
#include "platform/image/picture_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    kestro::fuzz::checkDecodedPicture(kestro::decodeJpeg(bytes));
  } catch (const kestro::FormatFault&) {
  }
  try {
    const kestro::Picture picture =
        kestro::decodePicture(bytes, "picture", kestro::Transparency::bottomLeftPixel());
    if (picture.pixels.size() !=
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
      kestro::fuzz::fail("a loaded picture's pixels do not fill its size");
  } catch (const kestro::FormatFault&) {
  }
  return 0;
}
