// The brake force of the tick, from the cylinder pressures and the electric brake.
#include <cmath>

#include "core/air_brakes.h"
#include "core/finite_arithmetic.h"
#include "data/vehicle_params.h"

namespace kestro {
namespace {

// Shoe friction rises as the train slows. At the third "[BrakeRate]" speed and above the
// factor is 1; at standstill it is the first "[BrakeRate]" value, as the hold force of
// the standstill rule expects.
long double shoeFrictionFactor(const VehicleBasics& v, long double speed) {
  const long double u = std::fabs(speed);
  const long double ratedSpeed = v.brakeRate[2].value();
  if (u == 0)
    return v.brakeRate[0].value();
  if (u >= ratedSpeed)
    return 1;
  const long double k = v.brakeRate2;
  const long double atSpeed = quotientOrZero(1 + 0.01L * u, 1 + k * u);
  const long double atRated = quotientOrZero(1 + 0.01L * ratedSpeed, 1 + k * ratedSpeed);
  return quotientOrZero(atSpeed, atRated);
}

}  // namespace

void applyBrakeForce(DriveContext& context) {
  if (!context.vehicle)
    return;
  DriveState& s = context.state;
  const VehicleBasics& v = *context.vehicle;
  s.brakeSpeedFactor = fixedOrZero(shoeFrictionFactor(v, s.speed));

  const long double f = s.brakeSpeedFactor.value();
  const long double a = v.brakeRate[0].value() / 3.6L;  // m/s² at "[EBPress]"
  // N of a car group of mass t braked by a cylinder at pressure kPa.
  const auto group = [&](Fixed4 pressure, Fixed4 mass) {
    return quotientOrZero(pressure.value(), v.ebPress) * a * mass.value() * 1000 * f;
  };
  // N of the electric brake on a mass of t.
  const auto electric = [&](long double mass) {
    if (s.elbCurrent <= 0)
      return 0.0L;
    return quotientOrZero(s.elbCurrent, v.eBrakeCurr) * (v.brakeRate[1].value() / 3.6L) * mass *
           1000;
  };

  long double force = 0;
  switch (v.brakeType2) {
    case 0:
      force = group(s.bcMotor, v.mt) + group(s.bcTrailer, v.tt);
      break;
    case 1:
      force = group(s.bcMotor, v.mt) + group(s.bcTrailer, v.tt) + group(s.bcTrailer, v.tct) +
              electric(v.mt.value());
      break;
    case 2:
      force = group(s.bcMotor, v.mt) + group(s.bcMotor, v.tt) + group(s.bcTrailer, v.tct) +
              electric(v.mt.value() + v.tt.value());
      break;
    default:
      break;
  }
  s.airBrakeForce = fixedOrZero(force);
}

}  // namespace kestro
