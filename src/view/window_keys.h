#pragma once

#include "view/view_state.h"

namespace kestro {

// The keys that change only what the window shows. Shift+Up moves the drawing area up by
// 50 pixels (no higher than -150), Shift+Down down by 50 (no lower than 0); F3 shows or
// hides the value display.
void raiseDrawingArea(ViewState& view);
void lowerDrawingArea(ViewState& view);
void toggleValueDisplay(ViewState& view);

}  // namespace kestro
