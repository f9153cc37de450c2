#include "core/speed_limits.h"

namespace kestro {

void checkSpeedLimits(DriveContext& /*context*/) {}

}  // namespace kestro
