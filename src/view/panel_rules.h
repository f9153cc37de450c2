#pragma once

#include "core/drive_context.h"

namespace kestro {

// Cab panel values: needles, lamps and indicators of the panel sprites.

// Tick: speedometer needle and digital speed.
void updateSpeedometer(DriveContext& context);

// Tick: panel lamps.
void updatePanelLamps(DriveContext& context);

// Tick: line voltage display.
void updateLineVoltageDisplay(DriveContext& context);

// Tick: door lamps.
void updateDoorLamps(DriveContext& context);

}  // namespace kestro
