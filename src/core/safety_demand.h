#pragma once

#include "core/drive_context.h"

namespace kestro {

// A safety device set or cleared safetyEmergency or safetyServiceBrake: raises the four
// pending flags, so that the fast step takes the commands in effect anew from the handle
// and the demands after the vehicle's delays, and refreshes the handle model.
void brakeDemandChanged(DriveContext& context);

// Demands the emergency brake; it stays until the driver resets it at a standstill.
void demandEmergencyBrake(DriveContext& context);

}  // namespace kestro
