#pragma once

#include <cstddef>
#include <string_view>

namespace kestro {

// The number of single-character insertions, deletions and replacements that turn a into
// b (Levenshtein), for suggesting the name a misspelt key or option was meant to be.
std::size_t editDistance(std::string_view a, std::string_view b);

}  // namespace kestro
