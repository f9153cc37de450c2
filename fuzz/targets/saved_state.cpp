// The text of a saved-state slot as the per-user store hands it back: read strictly,
// then checked against a line before it may be put on a drive, and captioned. What
// reads must format and read back as the same state.
#include "drive/saved_state.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "route/line_loader.h"
#include "scratch_file.h"
#include "stand_in_pictures.h"

namespace {

// The test fixtures' full line, in CP932 beside the target (fuzz/CMakeLists.txt).
const kestro::LineData& fixtureLine() {
  static const kestro::LineData line = [] {
    const std::filesystem::path file = KESTRO_FUZZ_LINE_FILE;
    return kestro::loadLineFile({file.parent_path(), 30, "train.dat"}, file.filename().string(),
                                kestro::fuzz::standInPicture);
  }();
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kestro::fuzz::fail;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<kestro::SavedState> saved = kestro::parseSavedState(text);
  if (!saved)
    return 0;
  if (saved->lineFileName.empty())
    fail("a saved state read without a line file name");
  if (kestro::parseSavedState(kestro::formatSavedState(*saved)) != saved)
    fail("a saved state does not read back from its own text");
  const kestro::LineData& line = fixtureLine();
  for (const int lastVideoFrame : {0, 1000}) {
    (void)kestro::savedStateFault(*saved, line, saved->lineFileName, lastVideoFrame);
    (void)kestro::savedStateFault(*saved, line, "full_line.dat", lastVideoFrame);
  }
  if (kestro::savedStateTitle(line, static_cast<long double>(saved->position), "full_line.dat")
          .empty())
    fail("a saved state captioned with nothing, which reads as an empty slot");
  return 0;
}
