// "lumeris.dat", the settings and texts file: read whole, or refused with its one
// message.
#include <cstddef>
#include <cstdint>

#include "data/display_texts_loader.h"
#include "data/load_error.h"
#include "scratch_file.h"

// Stores the input under the name the loader looks for, loads from the scratch folder and checks
// the ranges of what was read, or the message of the refusal.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kestro::fuzz::fail;
  kestro::fuzz::writeScratchFile(kestro::kDisplayTextsFileName, data, size);
  try {
    const kestro::DisplayTexts texts = kestro::loadDisplayTexts(kestro::fuzz::scratchDir());
    if (texts.ticksPerSecond < 1)
      fail("a settings file loaded with fewer than one step per second");
    if (texts.infoLabelCount < 0 || texts.infoLabelCount > kestro::DisplayTexts::kInfoLabelCapacity)
      fail("more numbered messages than there is room for");
  } catch (const kestro::LoadError& e) {
    // Only LoadError is caught, so an exception of another type escapes the target and ends the
    // run as a crash.
    if (e.message() != kestro::kDisplayTextsMessage)
      fail("a settings file refused with another message");
  }
  return 0;
}
