#pragma once

#include <cmath>

#include "core/finite_arithmetic.h"
#include "data/fixed4.h"

namespace kestro {

// Steps of the air brake pressures, kPa. A pressure is changed in extended precision and
// rounded once as it is stored. A lowered pressure never goes below 0: an empty reservoir
// or pipe gives no more air. A change that is not finite (a rate over a divisor of 0)
// changes nothing.

inline void raisePressure(Fixed4& pressure, long double amount) {
  pressure = Fixed4(pressure.value() + finiteOrZero(amount));
}

inline void lowerPressure(Fixed4& pressure, long double amount) {
  const long double lowered = pressure.value() - finiteOrZero(amount);
  pressure = Fixed4(lowered < 0 ? 0.0L : lowered);
}

inline void lowerPressure(long double& pressure, long double amount) {
  pressure -= finiteOrZero(amount);
  if (pressure < 0)
    pressure = 0;
}

// Raised, but never past the pressure that feeds it.
inline void raisePressureUpTo(Fixed4& pressure, long double amount, long double source) {
  const long double raised = pressure.value() + finiteOrZero(amount);
  pressure = Fixed4(raised > source ? source : raised);
}

inline void raisePressureUpTo(long double& pressure, long double amount, long double source) {
  pressure += finiteOrZero(amount);
  if (pressure > source)
    pressure = source;
}

// Release slows as a cylinder or pipe empties: the rate is divided by 11 at 0 kPa and by
// little more than 1 above about 100 kPa.
inline long double releaseDivisor(long double pressure) {
  return 10 * std::pow(1.4L, -pressure / 10) + 1;
}

// rate / releaseDivisor(pressure), the release of one fast step at pressure.
inline long double releaseStep(long double rate, Fixed4 pressure) {
  return quotientOrZero(rate, releaseDivisor(pressure.value()));
}

}  // namespace kestro
