#pragma once

#include "core/drive_context.h"

namespace kestro {

// The door key of one-man operation: opens or closes the doors.
void doorKey(DriveContext& context);

}  // namespace kestro
