#pragma once

#include "core/drive_context.h"

namespace kestro {

// Diesel engine and transmission of a diesel railcar.

// Fast step: engine speed, for a diesel railcar only.
void updateDieselEngineSpeed(DriveContext& context);

// Tick: automatic gear change.
void changeGearAutomatically(DriveContext& context);

// Tick: engine start and stop.
void startOrStopEngine(DriveContext& context);

}  // namespace kestro
