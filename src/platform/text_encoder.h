#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestro {

// Converts UTF-8 text into Shift_JIS (Windows code page 932), the encoding the data files
// are read in. Returns nothing when the text holds a character CP932 has no code for, or
// bytes that are not UTF-8.
std::optional<std::string> encodeCp932(std::string_view utf8);

}  // namespace kestro
