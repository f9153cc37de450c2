#include "data/rounding.h"

#include <cmath>
#include <limits>

namespace kestro {
namespace {

// Converts an integral long double to int64_t without leaving its range.
std::int64_t saturate(long double integral) {
  constexpr long double kMax = 9223372036854775807.0L;  // exactly representable in x87 format
  if (std::isnan(integral))
    return 0;
  if (integral >= kMax)
    return std::numeric_limits<std::int64_t>::max();
  if (integral <= -kMax)
    return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(integral);
}

}  // namespace

std::int64_t roundHalfAway(long double x) {
  // floor and the fraction x - floor(x) are exact, so ties are found exactly.
  const long double magnitude = std::fabs(x);
  const long double whole = std::floor(magnitude);
  const long double rounded = (magnitude - whole >= 0.5L) ? whole + 1.0L : whole;
  return saturate(std::signbit(x) ? -rounded : rounded);
}

std::int64_t roundEven(long double x) {
  const long double whole = std::floor(x);
  const long double fraction = x - whole;
  long double rounded = whole;
  if (fraction > 0.5L) {
    rounded = whole + 1.0L;
  } else if (fraction == 0.5L) {
    rounded = (std::fmod(whole, 2.0L) == 0.0L) ? whole : whole + 1.0L;
  }
  return saturate(rounded);
}

}  // namespace kestro
