#include "core/train_motion.h"

namespace kestro {

void integrateSpeed(DriveContext& /*context*/) {}

void sampleGradient(DriveContext& /*context*/) {}

void updateTunnelSections(DriveContext& /*context*/) {}

}  // namespace kestro
