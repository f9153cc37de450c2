#pragma once

#include "core/drive_state.h"
#include "data/vehicle_params.h"

namespace kestro {

// The door interlock: a vehicle with "[DoorLock]" other than 0 gives no traction and no
// electric brake while a door is open.
inline bool doorsAllowTraction(const VehicleParams& vehicle, const DriveState& state) {
  return vehicle.doorLock == 0 || !state.doorsOpen;
}

}  // namespace kestro
