#pragma once

#include <cstdint>

namespace kestro {

// The two roundings of the simulation. Both saturate at the limits of int64_t and give 0
// for NaN, so that no value read from a data file can make a conversion undefined.

// Nearest integer, halves away from zero: 2.5 -> 3, -2.5 -> -3.
std::int64_t roundHalfAway(long double x);

// Nearest integer, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
// This is the rounding meant wherever a value is simply "rounded".
std::int64_t roundEven(long double x);

}  // namespace kestro
