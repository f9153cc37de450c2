#pragma once

#include <type_traits>

namespace kestro {

// The codes of the data files and of the drive state are enum classes over int whose
// named values are the ones the files document. A code is read as the number the file
// gives and kept as that number: a value outside the named set (a brake type 7) is held
// as it is, matches none of the named values, and is written back unchanged wherever
// codes are printed, so an odd file behaves as the plain number always did.
template <class Code>
constexpr int codeValue(Code code) {
  static_assert(std::is_enum_v<Code> && std::is_same_v<std::underlying_type_t<Code>, int>);
  return static_cast<int>(code);
}

template <class Code>
constexpr Code codeFrom(int value) {
  static_assert(std::is_enum_v<Code> && std::is_same_v<std::underlying_type_t<Code>, int>);
  return static_cast<Code>(value);
}

}  // namespace kestro
