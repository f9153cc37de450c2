#pragma once

#include "core/drive_context.h"

namespace kestro {

// Trackside overlays.

// Tick: animations, signs and level crossings.
void updateOverlays(DriveContext& context);

// Tick: stopping-point markers and the distance board.
void updateStopMarkers(DriveContext& context);

}  // namespace kestro
