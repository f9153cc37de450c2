#pragma once

#include "core/drive_context.h"

namespace kestro {

// Air brake system.

// Fast step: brake pressures for the vehicle's brake type, the main-reservoir leak and the
// delays of the brake notches.
void updateAirBrakePressures(DriveContext& context);

// Tick: air and electric brake force taken from wheelForce.
void applyBrakeForce(DriveContext& context);

// Tick: compressor governor.
void runCompressor(DriveContext& context);

}  // namespace kestro
