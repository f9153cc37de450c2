/*
 * Passes safety brake demands on to the handles.
 */
#include "core/safety_demand.h"

namespace kestro {

void brakeDemandChanged(DriveContext& context) {
  raiseAllPending(context.state);
  if (context.refreshHandles)
    context.refreshHandles(context);
}

void demandEmergencyBrake(DriveContext& context) {
  // Set first, so that refreshHandles already sees it.
  context.state.safetyEmergency = true;
  brakeDemandChanged(context);
}

}  // namespace kestro
