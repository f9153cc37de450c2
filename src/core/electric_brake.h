#pragma once

#include "core/drive_state.h"
#include "data/vehicle_params.h"

namespace kestro {

// The electric brake current of the tick, A, from the brake position in effect for it
// (elbNotch); the ammeter shows it negative while it flows.

// "[Brake_Type]" 1: the current ramps by "[EBrakeUp]" and "[EBrakeDown]" (A/s, three
// fast steps' worth per tick) towards "[EBrakeCurr]" shared out over the service steps,
// and fades below "[Lose_elec]". ticksPerSecond 0 leaves the rates at 0.
void rampElectricBrakeCurrent(DriveState& state, const VehicleParams& vehicle, int ticksPerSecond);

// "[Brake_Type]" 0: the current follows the "[CurrentB]" stages, climbing a stage while
// below the step's "[BrakeCurr]" limit; it cuts out below 100 A.
void stageElectricBrakeCurrent(DriveState& state, const VehicleParams& vehicle);

}  // namespace kestro
