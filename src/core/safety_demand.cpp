#include "core/safety_demand.h"

namespace kestro {

void brakeDemandChanged(DriveContext& context) {
  DriveState& s = context.state;
  s.brakeDelayPending = true;
  s.sapDelayPending = true;
  s.eBrakeDelayPending = true;
  s.powerDelayPending = true;
  if (context.refreshHandles)
    context.refreshHandles(context);
}

void demandEmergencyBrake(DriveContext& context) {
  context.state.safetyEmergency = true;
  brakeDemandChanged(context);
}

}  // namespace kestro
