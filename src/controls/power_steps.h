#pragma once

#include "core/drive_context.h"

namespace kestro {

// One notch of the power handle, shared by the one-handle lever and the two-handle power
// handle; each moves only while the caller's guard holds, except that lowering from the
// first notch of a mode always returns the handle to 0.
void powerStepUp(DriveContext& context, bool guard);
void powerStepDown(DriveContext& context, bool guard);

// One position of the brake handle toward the brake, shared by the one-handle lever and
// the two-handle brake handle: out of hold into B1, from release into hold when the
// vehicle has one, else one service position, never past the last service position.
// onlyWithoutPower keeps the brake where it is while power is on.
void brakeStepApply(DriveContext& context, bool onlyWithoutPower);

}  // namespace kestro
