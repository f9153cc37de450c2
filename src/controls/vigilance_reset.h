#pragma once

#include "core/drive_context.h"

namespace kestro {

// Every key the driver presses acknowledges the vigilance device: its count restarts,
// its bell stops and its lamp goes out, whatever a safety device demands.
void acknowledgeVigilance(DriveContext& context);

}  // namespace kestro
