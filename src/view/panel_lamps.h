#pragma once

#include "core/drive_state.h"
#include "data/vehicle_params.h"

namespace kestro {

// The lamps of the cab panel that follow the handles, the commands in effect and the
// currents. Each is a function of the state as the last tick left it.

// Power lamp: a power notch in effect; dark while the door interlock cuts power.
bool powerLampLit(const DriveState& state, const VehicleParams& vehicle);

// Regeneration lamp: electric brake current in the hold position against a resistance, or
// in a service position; or, with the power handle raised, a retarding notch (its
// "[Notch]" row starts with a negative value) pulling the train back. Only a notch in effect
// of 1 or more has a row. Dark while the door interlock cuts the electric brake.
bool regenerationLampLit(const DriveState& state, const VehicleParams& vehicle);

// Electric lamp: a power notch in effect, else electric brake current in a service
// position; dark while the door interlock cuts power.
bool electricLampLit(const DriveState& state, const VehicleParams& vehicle);

// Air brake lamp: the brake in effect in a service position (neither released nor
// emergency).
bool airBrakeLampLit(const DriveState& state);

}  // namespace kestro
