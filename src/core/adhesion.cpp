// Adhesion between wheel and rail limits the force the wheels can carry: beyond it they
// slip under power or skid under braking.
#include <cmath>

#include "core/finite_arithmetic.h"
#include "core/motion_forces.h"

namespace kestro {
namespace {

bool powering(const DriveState& s) {
  return s.activePowerNotch >= 1;
}
bool braking(const DriveState& s) {
  return s.activeBrakeNotch < 0;
}

}  // namespace

long double drivingMass(const VehicleBasics& vehicle) {
  return vehicle.engineType == EngineType::kDiesel ? vehicle.tons.value() : vehicle.mt.value();
}

void updateAdhesionCoefficient(DriveState& s, const LineData& line, long double v) {
  const long double u = std::fabs(v);
  const long double friction = line.friction.value();
  if (powering(s))
    s.adhesionCoeff = fixedOrZero(friction * (1 + 0.279L * u) / (1 + 0.367L * u));
  else if (braking(s))
    s.adhesionCoeff = fixedOrZero(friction / (1 + 0.0059L * u));
}

void updateAdhesionLimit(DriveState& s, const VehicleBasics& vehicle) {
  const long double coeff = s.adhesionCoeff.value();
  const long double resistance = s.resistanceForce.value();
  if (powering(s))
    s.adhesionLimit = fixedOrZero(coeff * drivingMass(vehicle) * 1000 * kGravity + resistance);
  else if (braking(s))
    s.adhesionLimit = fixedOrZero(coeff * vehicle.tons.value() * 1000 * kGravity + resistance);
}

void limitByAdhesion(DriveState& s, const VehicleBasics& vehicle) {
  const long double coeff = s.adhesionCoeff.value();
  // The slip test comes first; a tick that powers without slipping still reaches the
  // skid test.
  if (powering(s) && s.wheelForce > s.adhesionLimit) {
    s.wheelForce = fixedOrZero(coeff / 2 * drivingMass(vehicle) * 1000 * kGravity);
    s.wheelSlip = WheelSlip::kSlipping;
  } else if (braking(s) && s.wheelForce < -s.adhesionLimit) {
    s.wheelForce = fixedOrZero(-0.66L * coeff * vehicle.tons.value() * 1000 * kGravity);
    s.wheelSlip = WheelSlip::kSkidding;
  } else {
    s.wheelSlip = WheelSlip::kNone;
  }
}

}  // namespace kestro
