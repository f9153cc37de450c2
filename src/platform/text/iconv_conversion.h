#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestro {

// Converts text between two encodings with the C library's iconv. `outPerIn` sizes the
// first output buffer (it grows when too small). Returns nothing when the encodings are
// unknown or the input does not convert; then *badOffset, when given, is the offset of the
// first input byte that did not convert (0 when the conversion could not be opened).
std::optional<std::string> convertWithIconv(const char* to, const char* from,
                                            std::string_view input, double outPerIn,
                                            std::size_t* badOffset = nullptr);

}  // namespace kestro
