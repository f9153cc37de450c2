#include "core/air_brakes.h"

namespace kestro {

void updateAirBrakePressures(DriveContext& /*context*/) {}

void applyBrakeForce(DriveContext& /*context*/) {}

void runCompressor(DriveContext& /*context*/) {}

}  // namespace kestro
