/*
 * Moves the trailer and motor car cylinder pressures one fast step towards the service target;
 * filling starts only when more than 10 kPa short, so at target 200 a trailer pressure of 190 to
 * 200 stays as it is.
 */
#include "core/service_cylinders.h"

#include "core/air_pressure.h"

namespace kestro {
namespace {

// The motor cars' air brake steps aside at this electric brake current, A.
constexpr long double kElectricBrakeCarries = 50;

}  // namespace

void followServiceTarget(DriveState& s, const VehicleBasics& v, long double n, long double target,
                         bool trailerMayRelease) {
  const long double up = quotientOrZero(v.brakeUp, n);
  const long double down = quotientOrZero(v.brakeDown, n);

  if (s.bcTrailer.value() + 10 < target) {
    raisePressure(s.bcTrailer, up);
    lowerPressure(s.mrPressure, quotientOrZero(v.brakeUp, 10 * n));
  }
  if (s.bcTrailer.value() > target && trailerMayRelease)
    lowerPressure(s.bcTrailer, releaseStep(down, s.bcTrailer));

  // At 50 A or more the motor cars fill only while below elbr; from 40 A the last branch releases
  // them once they are 5 above it.
  if (s.bcMotor.value() + 10 < target &&
      (s.elbCurrent < kElectricBrakeCarries || s.bcMotor.value() < v.elbr)) {
    raisePressure(s.bcMotor, up);
  }
  if (s.bcMotor.value() > target)
    lowerPressure(s.bcMotor, releaseStep(down, s.bcMotor));
  else if (s.elbCurrent + 10 >= kElectricBrakeCarries && s.bcMotor.value() >= v.elbr + 5)
    lowerPressure(s.bcMotor, releaseStep(down, s.bcMotor));
}

}  // namespace kestro
