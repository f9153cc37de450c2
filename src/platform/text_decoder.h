#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestro {

// Converts Shift_JIS text (Windows code page 932, as the data files are written) into
// UTF-8. Returns nothing when the bytes are not valid CP932; then *badOffset, when
// given, receives the offset of the first byte that could not be converted.
std::optional<std::string> decodeCp932(std::string_view bytes, std::size_t* badOffset = nullptr);

}  // namespace kestro
