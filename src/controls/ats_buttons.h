#pragma once

#include "core/drive_context.h"

namespace kestro {

// The ATS reset button: at a standstill with the handle in the emergency position, it
// releases the safety brakes and silences the bell.
void safetyReset(DriveContext& context);

// The ATS confirm button (space): the chime, and the confirmation of a ringing alarm.
// False when the press must end here: a ringing alarm on an automatic air brake whose
// handle stands in its first position is not confirmed, and the handles make no sound.
bool atsConfirm(DriveContext& context);

}  // namespace kestro
