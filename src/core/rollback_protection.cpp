// Roll-back protection: a train set for forward that rolls back faster than 5 km/h is
// braked in emergency.
#include "core/safety_demand.h"
#include "core/signals_ats.h"
#include "data/vehicle_params.h"

namespace kestro {

void protectAgainstRollBack(DriveContext& context) {
  if (!context.vehicle || context.vehicle->backProtection != 1)
    return;
  const DriveState& s = context.state;
  if (s.reverser == 1 && s.speed < -5)
    demandEmergencyBrake(context);
}

}  // namespace kestro
