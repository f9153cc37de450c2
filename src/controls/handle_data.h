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

}  // namespace kestro
