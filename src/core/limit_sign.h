#pragma once

#include "core/drive_context.h"

namespace kestro {

// The limit sign beside the video: steady in a limit's stretch, blinking with a pending
// notice, the advance sign after a limit's beginning, else hidden.
void updateLimitSign(DriveContext& context);

}  // namespace kestro
