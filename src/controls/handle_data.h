#pragma once

#include "core/drive_context.h"
#include "core/handle_state.h"
#include "data/vehicle_params.h"

namespace kestro {

// The vehicle the handles belong to; a vehicle without notches, steps or sounds while
// none is loaded.
const VehicleParams& vehicleOf(const DriveContext& context);

// Power mode of "[Notch]" row k; -1 outside the table, so that no mode matches there.
int notchRowMode(const VehicleParams& vehicle, int row);
// First "[Notch]" row of power mode m; 0 for a mode the table has not got.
int modeFirstRow(const VehicleParams& vehicle, int mode);

// A power handle move: the power command follows after its delay.
inline void raisePowerPending(HandleState& handles) {
  handles.powerDelayPending = true;
}
// A brake handle move: the cylinders, the straight air pipe and the electric brake follow.
inline void raiseBrakePending(HandleState& handles) {
  handles.brakeDelayPending = true;
  handles.sapDelayPending = true;
  handles.eBrakeDelayPending = true;
}
inline void raiseAllPending(HandleState& handles) {
  raisePowerPending(handles);
  raiseBrakePending(handles);
}

}  // namespace kestro
