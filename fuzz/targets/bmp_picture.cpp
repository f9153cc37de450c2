// The Windows bitmap decoder and the program's picture loader on the same bytes in memory.
#include <cstddef>
#include <cstdint>

#include "picture_checks.h"
#include "platform/image/picture_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kestro::fuzz::checkPictureReaders({data, size}, kestro::decodeBmp);
  return 0;
}
