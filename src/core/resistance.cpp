// Gradient, tunnel, starting and running resistance: the external forces of the tick.
#include <algorithm>
#include <cmath>

#include "core/finite_arithmetic.h"
#include "core/motion_forces.h"

namespace kestro {
namespace {

// Below this speed, km/h, the starting resistance acts; it falls linearly to 0 there.
constexpr long double kStartingResistanceSpeed = 8;
// Between -0.1 and 0.1 km/h no running resistance acts.
constexpr long double kRunningResistanceSpeed = 0.1L;

void addResistance(DriveState& s, long double force) {
  s.resistanceForce = fixedOrZero(s.resistanceForce.value() + force);
}

// The force that opposes the speed v, or at rest the pull, with the given size.
long double opposing(long double v, long double pull, long double size) {
  if (v > 0)
    return -size;
  if (v < 0)
    return size;
  // At rest it holds the train against a pull up to its own size and never starts it.
  if (pull > 0)
    return -std::min(size, pull);
  if (pull < 0)
    return std::min(size, -pull);
  return 0;
}

}  // namespace

void addGradientForce(DriveState& s, const VehicleBasics& vehicle) {
  // The sine of the slope angle of a gradient of G permil.
  const long double g = s.trainGradient.value();
  const long double mass = vehicle.tons.value() * 1000;  // kg
  addResistance(s, -mass * kGravity * g / std::sqrt(g * g + 1000 * 1000));
}

void addTunnelResistance(DriveState& s, const VehicleBasics& vehicle, const LineData& line,
                         long double v) {
  if (!s.inTunnel)
    return;
  // The air in a tunnel resists motion in either direction.
  const long double size = static_cast<long double>(line.tunnelResistance) / 10000 * v * v *
                           vehicle.tons.value() * kGravity;
  addResistance(s, v < 0 ? size : -size);
}

long double addStartingAndRunningResistance(DriveState& s, const VehicleBasics& vehicle,
                                            long double v) {
  const long double before = s.resistanceForce.value();
  const long double u = std::fabs(v);
  const long double tons = vehicle.tons.value();
  if (u < kStartingResistanceSpeed && s.resistanceForce >= Fixed4(0)) {
    const long double size = (kStartingResistanceSpeed - u) * kGravity * tons;
    const long double pull = s.wheelForce.value() + s.resistanceForce.value();
    addResistance(s, opposing(v, pull, size));
  }
  const long double cars = vehicle.cars;
  const long double running =
      kGravity * ((1.32L + 0.0164L * u) * tons + (0.028L + 0.0078L * (cars - 1)) * v * v);
  if (v > kRunningResistanceSpeed)
    addResistance(s, -running);
  else if (v < -kRunningResistanceSpeed)
    addResistance(s, running);
  return s.resistanceForce.value() - before;
}

}  // namespace kestro
