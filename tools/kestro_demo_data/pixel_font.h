#pragma once

#include <array>
#include <cstdint>

namespace kestro::demo {

// A 5 x 7 block font for the romanised names on boards, buttons and pictures: capital
// letters, digits, blank and ".-:/()+". Row r of a glyph is bit (4 - column) of entry r.
using Glyph = std::array<std::uint8_t, 7>;
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// The glyph of c (lower case drawn as upper case); unknown characters are blank.
const Glyph& glyphOf(char c);

}  // namespace kestro::demo
