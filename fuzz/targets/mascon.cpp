// "mascon.dat", the controller codes: its lines up to the first "#" line, or refused
// when it cannot be read as text.
#include <cstddef>
#include <cstdint>

#include "data/controller_calibration_loader.h"
#include "data/load_error.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kestro::fuzz::fail;
  kestro::fuzz::writeScratchFile(kestro::kMasconFileName, data, size);
  try {
    for (const std::string& code : kestro::loadMasconCodes(kestro::fuzz::scratchDir())) {
      if (!code.empty() && code[0] == '#')
        fail("a code taken from at or after the closing line");
    }
  } catch (const kestro::LoadError& e) {
    if (e.message() != kestro::kMasconMessage)
      fail("the controller codes refused with another message");
  }
  return 0;
}
