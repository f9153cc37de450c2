// The brake handle: 0 released, -k service position k, -brakeStepCount emergency; a
// vehicle with a hold position has it between release and B1 (brakeNotch 0, holdBrake).
#include "controls/handle_data.h"
#include "controls/handle_model.h"
#include "controls/power_steps.h"

namespace kestro {

void brakeStepApply(DriveContext& context, bool onlyWithoutPower) {
  HandleState& h = context.state;
  const bool holdFitted = vehicleOf(context).holdPositionFitted == 1;
  if (h.holdBrake) {
    h.holdBrake = false;
    h.brakeNotch = -1;
    h.holdJustLeft = true;
  }
  if ((onlyWithoutPower && h.powerNotch != 0) || h.brakeNotch <= 1 - h.brakeStepCount ||
      h.holdBrake)
    return;
  // Each rule sees what the one before it left.
  if (holdFitted && h.brakeNotch == 0)
    h.holdBrake = true;  // release goes to hold first
  if (holdFitted && h.brakeNotch < 0 && !h.holdJustLeft)
    h.brakeNotch -= 1;
  if (!holdFitted)
    h.brakeNotch -= 1;
  // The step out of hold has landed in B1; the next one goes on.
  if (holdFitted && h.holdJustLeft)
    h.holdJustLeft = false;
}

void notchUp(DriveContext& context) {
  HandleState& h = context.state;
  powerStepUp(context, h.brakeNotch == 0 && !h.holdBrake);
  if (h.holdBrake) {
    h.holdBrake = false;  // from hold to release; brakeNotch stays 0
  } else if (h.powerNotch == 0 && h.brakeNotch < 0) {
    h.brakeNotch += 1;
    // From B1 the handle lands in hold, not in release.
    if (vehicleOf(context).holdPositionFitted == 1 && h.brakeNotch == 0)
      h.holdBrake = true;
  }
  raiseAllPending(h);
}

void notchDown(DriveContext& context, bool lowerPowerWhileBraking) {
  HandleState& h = context.state;
  brakeStepApply(context, true);
  powerStepDown(context, lowerPowerWhileBraking || h.brakeNotch == 0);
  raiseAllPending(h);
}

void brakeRelease(DriveContext& context) {
  HandleState& h = context.state;
  h.holdBrake = false;
  if (h.brakeNotch < 0) {
    h.brakeNotch += 1;
    if (vehicleOf(context).holdPositionFitted == 1 && h.brakeNotch == 0)
      h.holdBrake = true;
  }
  raiseBrakePending(h);
}

void brakeApply(DriveContext& context) {
  brakeStepApply(context, false);
  raiseBrakePending(context.state);
}

void emergency(DriveContext& context, bool withPower) {
  HandleState& h = context.state;
  h.holdBrake = false;
  h.brakeNotch = -h.brakeStepCount;
  if (withPower) {
    h.powerNotch = 0;
    raiseAllPending(h);
  } else {
    raiseBrakePending(h);
  }
}

void allOff(DriveContext& context) {
  HandleState& h = context.state;
  h.holdBrake = false;
  h.brakeNotch = 0;
  h.powerNotch = 0;
  raiseAllPending(h);
}

}  // namespace kestro
