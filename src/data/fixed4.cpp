#include "data/fixed4.h"

#include "data/rounding.h"

namespace kestro {

Fixed4::Fixed4(long double value) : raw_(roundEven(value * kScale)) {}

std::string Fixed4::toString() const {
  // The magnitude is taken unsigned so that the most negative raw value has one too.
  const std::uint64_t magnitude =
      raw_ < 0 ? 0 - static_cast<std::uint64_t>(raw_) : static_cast<std::uint64_t>(raw_);
  std::string places = std::to_string(magnitude % kScale);
  places.insert(0, 4 - places.size(), '0');
  // Appended piece by piece: GCC 12 at -O3 takes a "-" + std::string for an overlapping
  // copy and warns (-Wrestrict).
  std::string text = raw_ < 0 ? "-" : "";
  text += std::to_string(magnitude / kScale);
  text += '.';
  text += places;
  return text;
}

}  // namespace kestro
