#pragma once

#include "core/drive_state.h"
#include "data/vehicle_basics.h"

namespace kestro {

// The cylinders of a brake with numbered steps follow the service target (kPa) of the
// notch in effect, within 10 kPa below it. The trailers release only when trailerMayRelease;
// the motor cars keep only "[ELBR]" while the electric brake carries the load (50 A and
// more). n: fast steps per second.
void followServiceTarget(DriveState& s, const VehicleBasics& v, long double n, long double target,
                         bool trailerMayRelease);

}  // namespace kestro
