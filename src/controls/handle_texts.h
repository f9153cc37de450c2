#pragma once

#include "core/drive_context.h"

namespace kestro {

// What the brake, power and reverser labels name, from the handle positions. The
// constant-speed word stands in for the power notch while the control is engaged.
void updateHandleTexts(DriveContext& context);

// What the mode label names: the power mode of an electric train, or the transmission
// lever's position of a diesel railcar.
void updateModeText(DriveContext& context);

}  // namespace kestro
