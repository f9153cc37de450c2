/*
 * Turns a row of the vehicle's tables and a speed into an acceleration, and an acceleration into a
 * force. Callers first pick a row by notch or stage, then evaluate the curve, then scale by the
 * train's mass. Nothing here keeps state, and missing rows or zero divisors end as 0 rather than
 * as an error.
 */
#include "core/traction_curves.h"

#include <array>
#include <cstddef>

#include "core/finite_arithmetic.h"
#include "data/rounding.h"

namespace kestro {
namespace {

template <class Row, std::size_t N>
Row rowOrZero(const std::array<Row, N>& rows, int count, int index) {
  // The array size is checked as well as count, so a count larger than the table cannot read past
  // it.
  if (index < 0 || index >= count || static_cast<std::size_t>(index) >= N)
    return Row{};
  return rows[static_cast<std::size_t>(index)];
}

}  // namespace

long double notchAcceleration(const NotchRow& row, long double v) {
  const long double a = row.startAccel;
  const long double b = row.ratedAccel;
  const long double c = row.ratedSpeed;
  const long double d = row.powerSpeed;
  const long double e = row.decayBase;
  // A zero row ends here with 0, as its speed range is empty.
  if (a <= 0)
    return (c <= v && v < d) ? a : 0.0L;
  if (v < c)
    return a + quotientOrZero(v * (b - a), c);
  if (v < d)
    return quotientOrZero(b * c, v);
  // B C / D x D / E^D x E^round(v) / v: the constant-power value at powerSpeed carried on
  // by whole-km/h powers of decayBase. Each quotient with a zero divisor contributes 0.
  const long double atPowerSpeed = quotientOrZero(b * c, d) * d;
  // This equals B C / v x E^(round(v) - D): with decayBase 0.98, 2 km/h above powerSpeed scales
  // the constant-power value by 0.9604.
  const long double decayed = quotientOrZero(atPowerSpeed, integerPower(e, row.powerSpeed)) *
                              integerPower(e, roundHalfAway(v));
  return finiteOrZero(quotientOrZero(decayed, v));
}

long double fullCurrentAcceleration(const CurrentControl& control, long double v) {
  if (v < control.cpSpeed)
    return control.cpAccel;
  return quotientOrZero(control.cpAccel * control.cpSpeed, v);
}

// Dividing by 3.6 gives m/s²; 1 km/h/s at 36 t needs 10000 N.
long double accelerationForce(long double accel, Fixed4 tons) {
  return accel / 3.6L * (tons.value() * 1000);
}

// Notch 0 becomes index -1 and so gets the zero row.
NotchRow notchRowFor(const PowerCharacteristics& power, int notch) {
  return rowOrZero(power.notchRows, power.notchRowCount, notch - 1);
}

CurrentPRow currentPRowAt(const PowerCharacteristics& power, int index) {
  return rowOrZero(power.currentP.rows, power.currentPRowCount, index);
}

CurrentBRow currentBRowAt(const PowerCharacteristics& power, int index) {
  return rowOrZero(power.currentB, power.currentBRowCount, index);
}

}  // namespace kestro
