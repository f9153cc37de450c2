#pragma once

#include "core/drive_context.h"
#include "core/signal_images.h"

namespace kestro {

// Gives every signal of the line its aspect from the block the preceding train occupies
// and its fixed aspect where one holds, and its image index.
void updateSignalAspects(DriveContext& context);

}  // namespace kestro
