#pragma once

#include "core/drive_context.h"

namespace kestro {

// The brake, power and reverser texts of the status labels, from the handle positions.
// The constant-speed text stands in for the power text while the control is engaged.
void updateHandleTexts(DriveContext& context);

// The power mode label of an electric train, or the transmission lever's position of a
// diesel railcar.
void updateModeText(DriveContext& context);

}  // namespace kestro
