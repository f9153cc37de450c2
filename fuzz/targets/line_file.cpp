// The line file with its set-up of distances and tables, read against the settings of
// the demo data (30 steps a second) for the vehicle "train.dat": a line, or a LoadError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/load_error.h"
#include "route/line_loader.h"
#include "route/line_setup.h"
#include "scratch_file.h"
#include "stand_in_pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kestro::fuzz::fail;
  constexpr std::string_view kName = "line.dat";
  kestro::fuzz::writeScratchFile(kName, data, size);
  const kestro::LineFileContext context{kestro::fuzz::scratchDir(), 30, "train.dat"};
  try {
    kestro::LineData line = kestro::loadLineFile(context, kName, kestro::fuzz::standInPicture);
    // The set-up may run again on the same data.
    kestro::setUpLine(line);
  } catch (const kestro::LoadError& e) {
    if (e.message().empty())
      fail("a line file refused without a message");
  }
  return 0;
}
