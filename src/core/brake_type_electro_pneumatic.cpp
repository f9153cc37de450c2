// The electro-pneumatic straight-air brake: the notch in effect sets the straight air
// pipe and the cylinders directly; the brake pipe and the equalising reservoir only
// recharge after an emergency. The motor cars hand their braking to the electric brake
// while it carries the load.
#include "core/air_brake_rules.h"
#include "core/air_pressure.h"
#include "core/service_cylinders.h"
#include "data/vehicle_params.h"

namespace kestro {

void updateElectroPneumaticBrake(DriveContext& context, long double n) {
  DriveState& s = context.state;
  const VehicleBasics& v = *context.vehicle;
  const int steps = s.brakeStepCount;
  const auto perStep = [n](long double rate) { return quotientOrZero(rate, n); };

  if (s.sapNotch < 0 && s.sapNotch > -steps) {
    const long double target = quotientOrZero(v.sapPress, steps - 1) * -s.sapNotch;
    if (s.sapPressure.value() + 10 < target)
      raisePressure(s.sapPressure, perStep(v.sapUp));
    if (s.sapPressure.value() > target)
      lowerPressure(s.sapPressure, perStep(v.sapDown));
  }

  const int notch = s.activeBrakeNotch;
  if (notch < 0 && notch > -steps) {
    const long double target = quotientOrZero(v.maxPress, steps - 1) * -notch;
    // The trailers release only with the brake pipe charged above its last step.
    const bool pipeCharged = s.bpPressure >= v.maxPress - quotientOrZero(v.maxPress, steps);
    followServiceTarget(s, v, n, target, pipeCharged);
  } else if (notch == -steps) {
    if (s.bcTrailer.value() < v.ebPress) {
      raisePressure(s.bcTrailer, perStep(3.0L * v.brakeUp));
      lowerPressure(s.mrPressure, quotientOrZero(v.brakeUp, 5 * n));
    }
    if (s.bcMotor.value() < v.ebPress)
      raisePressure(s.bcMotor, perStep(3.0L * v.brakeUp));
    lowerPressure(s.erPressure, perStep(3.0L * v.brakeUp));
    lowerPressure(s.sapPressure, perStep(3.0L * v.sapUp));
    lowerPressure(s.bpPressure, perStep(3.0L * v.brakeUp));
  } else if (notch == 0) {
    // After an emergency the pipes recharge before the brake lets go.
    if (s.erPressure.value() >= v.ebPress - quotientOrZero(v.ebPress, steps)) {
      if (s.bcTrailer > Fixed4(0) || s.sapPressure > Fixed4(0)) {
        lowerPressure(s.bcTrailer, releaseStep(perStep(v.brakeDown), s.bcTrailer));
        lowerPressure(s.sapPressure, releaseStep(perStep(v.sapDown), s.sapPressure));
      }
      if (s.bcMotor > Fixed4(0))
        lowerPressure(s.bcMotor, releaseStep(perStep(v.brakeDown), s.bcMotor));
    }
  }

  if (notch != -steps) {
    raisePressureUpTo(s.erPressure, quotientOrZero(v.brakeDown, 5 * n), s.feedPressure);
    raisePressureUpTo(s.bpPressure, quotientOrZero(v.brakeDown, 5 * n), s.feedPressure);
  }
}

}  // namespace kestro
