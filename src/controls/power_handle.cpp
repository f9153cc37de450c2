// The power handle: notches grouped by power mode, each mode's notches counted from 1.
#include "controls/handle_data.h"
#include "controls/handle_model.h"
#include "controls/power_steps.h"

namespace kestro {

void powerStepUp(DriveContext& context, bool guard) {
  HandleState& h = context.state;
  const VehicleParams& v = vehicleOf(context);
  const int p = h.powerNotch;
  if (guard && p < v.powerNotchCount && notchRowMode(v, p) == h.powerMode) {
    h.powerNotch = p + 1;
  } else if (guard && p == 0 && h.powerMode > 0) {
    // A mode whose notches do not start at row 0 is entered at its first notch.
    h.powerNotch = modeFirstRow(v, h.powerMode) + 1;
  }
}

void powerStepDown(DriveContext& context, bool guard) {
  HandleState& h = context.state;
  const VehicleParams& v = vehicleOf(context);
  const int p = h.powerNotch;
  if (guard && p > 1 && notchRowMode(v, p - 2) == h.powerMode) {
    h.powerNotch = p - 1;
  } else if (p > 0 && modeFirstRow(v, h.powerMode) + 1 == p) {
    // From the first notch of a mode the handle returns to 0.
    h.powerNotch = 0;
  }
}

void powerUp(DriveContext& context) {
  powerStepUp(context, true);
  raisePowerPending(context.state);
}

void powerDown(DriveContext& context) {
  powerStepDown(context, true);
  raisePowerPending(context.state);
}

void nextPowerMode(DriveContext& context) {
  HandleState& h = context.state;
  if (h.powerNotch != 0)
    return;
  const int modes = vehicleOf(context).powerModeCount;
  h.powerMode = h.powerMode + 1 >= modes ? 0 : h.powerMode + 1;
  h.powerNotch = 0;
  masconupdate(context);
}

void setTransmission(DriveContext& context, int lever) {
  const VehicleParams& v = vehicleOf(context);
  // Only a diesel railcar whose gears the driver selects has the lever.
  if (v.engineType != EngineType::kDiesel || v.gearType != GearType::kDriverSelected)
    return;
  context.state.transmissionState = lever;
  masconupdate(context);
}

}  // namespace kestro
