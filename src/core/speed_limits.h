#pragma once

#include "core/drive_context.h"

namespace kestro {

// Speed limits and speed checks.

// Tick: speed limits and speed checks.
void checkSpeedLimits(DriveContext& context);

}  // namespace kestro
