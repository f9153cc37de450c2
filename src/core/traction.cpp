#include "core/traction.h"

namespace kestro {

void addTractionForce(DriveContext& /*context*/) {}

void updateMotorAndBrakeCurrents(DriveContext& /*context*/) {}

}  // namespace kestro
