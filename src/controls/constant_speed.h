#pragma once

#include "core/drive_context.h"

namespace kestro {

// The constant-speed steps of masconupdate: disengaged by any handle move away from the
// commands in effect and by a safety brake; engaged by notching back from the notch
// above the vehicle's constant-speed notch above 15 km/h. Disengaging makes the power
// handle's notch the one in effect at once.
void updateConstantSpeed(DriveContext& context);

}  // namespace kestro
