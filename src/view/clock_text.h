#pragma once

#include "core/drive_state.h"
#include "view/view_state.h"

namespace kestro {

// Tick, after the clock (stage 7): the clock text, formatted again only when the seconds
// value of clockTicks has changed since it was last formatted.
void updateClockText(const DriveState& state, ViewState& view);

}  // namespace kestro
