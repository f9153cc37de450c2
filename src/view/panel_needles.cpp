#include "view/panel_needles.h"

#include <cstdint>
#include <cstdlib>

#include "data/rounding.h"

namespace kestro {

int needleRotation(long double degrees) {
  return static_cast<int>(roundHalfAway(degrees * 1023.0L / 360.0L));
}

int smoothAmmeter(int shown, int target) {
  const std::int64_t gap = static_cast<std::int64_t>(target) - shown;
  if (std::llabs(gap) <= 1)
    return target;
  // Half the gap, rounded away from zero: |gap| >= 2 keeps every step at least 1 A, and the
  // shown value never passes the target.
  const std::int64_t half = roundHalfAway(static_cast<long double>(gap) / 2);
  return static_cast<int>(shown + half);
}

int ammeterRotation(const Meter& meter, int shown, int reverser) {
  if (meter.ammeterMode == 2)
    return needleRotation(meter.zeroAngle);
  const long double current = meter.ammeterMode == 1 ? std::llabs(shown) : shown;
  // Rounding half away from zero is odd, so turning the rounded deflection by the
  // reverser is the same as rounding the turned one: one rounding of the whole angle.
  return needleRotation(current * static_cast<long double>(meter.scale) * reverser +
                        meter.zeroAngle);
}

int meterRotation(const Meter& meter, long double value) {
  return needleRotation(value * static_cast<long double>(meter.scale) + meter.zeroAngle);
}

long double shownBrakeCylinder(const DriveState& state, int mc) {
  return mc == 1 ? state.bcMotor.value() : state.bcTrailer.value();
}

int barTop(const Meter& meter, long double value) {
  return static_cast<int>(meter.zeroAngle -
                          roundHalfAway(static_cast<long double>(meter.scale) * value));
}

std::optional<long double> speedometerDegrees(const Meter& meter, long double speed) {
  if (!(speed > -160 && speed < 160) || (speed > -1 && speed < 0))
    return std::nullopt;
  const long double v = speed < 0 ? -speed : speed;
  const long double s = meter.scale;
  const long double low = meter.scaleLow;
  if (low == 0)
    return v * s + meter.zeroAngle;
  if (v >= 10)
    return v * s + meter.zeroAngle - (s - low) * 10;
  return v * low + meter.zeroAngle;
}

}  // namespace kestro
