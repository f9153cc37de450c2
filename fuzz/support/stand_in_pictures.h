#pragma once

#include <filesystem>
#include <string_view>

#include "platform/picture.h"

namespace kestro::fuzz {

// The picture loader handed to the data file loaders: no picture files exist beside a
// fuzzed data file, so a name with a dot gets a small opaque picture whose size follows
// the name (so that pattern sizes meet both fitting and unfitting pictures), and a name
// without one is missing, as a damaged or absent file would be.
Picture standInPicture(const std::filesystem::path& baseDir, std::string_view name,
                       Transparency transparency);

}  // namespace kestro::fuzz
