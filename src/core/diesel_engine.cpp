#include "core/diesel_engine.h"

namespace kestro {

void updateDieselEngineSpeed(DriveContext& /*context*/) {}

void changeGearAutomatically(DriveContext& /*context*/) {}

void startOrStopEngine(DriveContext& /*context*/) {}

}  // namespace kestro
