#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/fixed4.h"

namespace kestro {

// Arithmetic of the rules for values a complete data file can still make degenerate:
// a divisor of 0 (a rated speed of 0 at standstill, two equal curve points) or a power
// that overflows. Such a term contributes 0, so no force, current or pressure ever
// becomes infinite or NaN.

// numerator / divisor, or 0 when the divisor is 0.
inline long double quotientOrZero(long double numerator, long double divisor) {
  return divisor == 0 ? 0.0L : numerator / divisor;
}

// value, or 0 when it is infinite or NaN.
inline long double finiteOrZero(long double value) {
  return std::isfinite(value) ? value : 0.0L;
}

// The fixed-point value of a term; a term that is not finite contributes 0.
inline Fixed4 fixedOrZero(long double value) {
  return Fixed4(finiteOrZero(value));
}

// An integer formed wide (a sum, a product of values from two files, a rounded current)
// kept within an int: a value beyond an end of int stops at that end.
inline int clampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// base raised to an integer power by repeated squaring in extended precision; a negative
// exponent gives the reciprocal (0 for a base of 0).
inline long double integerPower(long double base, long long exponent) {
  const bool reciprocal = exponent < 0;
  unsigned long long remaining = reciprocal ? 0ULL - static_cast<unsigned long long>(exponent)
                                            : static_cast<unsigned long long>(exponent);
  long double result = 1.0L;
  long double factor = base;
  while (remaining != 0) {
    if ((remaining & 1ULL) != 0)
      result *= factor;
    factor *= factor;
    remaining >>= 1U;
  }
  return reciprocal ? quotientOrZero(1.0L, result) : result;
}

}  // namespace kestro
