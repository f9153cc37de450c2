#pragma once

#include <optional>

#include "platform/picture.h"

namespace kestro::test {

// The frame number the test videos draw into every frame: eight vertical bars across
// the picture, bit 7 at the left, light for 1 and dark for 0. Each bar is read as the
// mean brightness of a patch in its middle, so lossy codecs and scaling still read true;
// nothing when a patch is neither clearly light nor clearly dark.
std::optional<int> frameNumberOf(const Picture& picture);

}  // namespace kestro::test
