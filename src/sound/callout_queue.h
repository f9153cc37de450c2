#pragma once

#include "core/drive_context.h"

namespace kestro {

// Call-outs: the queue of spoken call-outs.

// Tick: serves one call-out from the queue.
void serveCalloutQueue(DriveContext& context);

}  // namespace kestro
