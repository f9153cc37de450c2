#pragma once

#include "core/drive_context.h"

namespace kestro {

// The signal in view with its pictures, and the two ATS beacons and the signal itself as
// the train passes them. Runs after the aspects of the tick are known.
void updateSignalsInView(DriveContext& context);

}  // namespace kestro
