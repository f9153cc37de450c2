// The electric-command brake: the notch sets the cylinders directly; there are no pipes.
#include <initializer_list>

#include "core/air_brake_rules.h"
#include "core/air_pressure.h"
#include "core/service_cylinders.h"
#include "data/vehicle_params.h"

namespace kestro {

void updateElectricCommandBrake(DriveContext& context, long double n) {
  DriveState& s = context.state;
  const VehicleBasics& v = *context.vehicle;
  const int steps = s.brakeStepCount;
  const int notch = s.activeBrakeNotch;

  if (notch < 0 && notch > -steps) {
    // Divided by the count of positions, not of service steps: the highest service step
    // gives maxPress x (steps - 1) / steps.
    const long double target = quotientOrZero(v.maxPress, steps) * -notch;
    followServiceTarget(s, v, n, target, true);
  } else if (notch == -steps) {
    for (Fixed4* cylinder : {&s.bcTrailer, &s.bcMotor}) {
      if (cylinder->value() < v.ebPress)
        raisePressure(*cylinder, quotientOrZero(1.3L * v.brakeUp, n));
    }
  } else if (notch == 0) {
    for (Fixed4* cylinder : {&s.bcTrailer, &s.bcMotor}) {
      if (*cylinder > Fixed4(0))
        lowerPressure(*cylinder, releaseStep(quotientOrZero(v.brakeDown, n), *cylinder));
    }
  }
}

}  // namespace kestro
