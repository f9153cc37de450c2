#pragma once

#include "core/drive_context.h"

namespace kestro {

// Easy cab window.

// Tick: easy cab lamps.
void updateEasyCabLamps(DriveContext& context);

}  // namespace kestro
