#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kestro {

// Finds a file named as the data files name them: written on Windows, with "\" or "/"
// between components and in any letter case. The name is tried as written (relative
// names against baseDir); failing that, each component is matched against the entries
// of its folder without regard to ASCII letter case. Returns the path on disk, or
// nothing when some component has no match. The result may be a folder.
std::optional<std::filesystem::path> resolveDataPath(const std::filesystem::path& baseDir,
                                                     std::string_view name);

// True when the two names are equal ignoring the case of ASCII letters only; bytes of
// multibyte characters must match exactly.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace kestro
