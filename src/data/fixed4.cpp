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
  return (raw_ < 0 ? "-" : "") + std::to_string(magnitude / kScale) + "." + places;
}

}  // namespace kestro
