#pragma once

#include "core/drive_context.h"

namespace kestro {

// Speed-check points and stretches under ATS: the alarm for a check passed too fast and
// the cab speed display.
void checkSpeedChecks(DriveContext& context);

}  // namespace kestro
