#pragma once

#include "core/drive_context.h"

namespace kestro {

// Tick: the other-sign board. Inside a "[Sign]" stretch the board takes the stretch's sign
// when it shows nothing, and its second sign once the stretch's time has run out; inside a
// "[Time]" stretch at speed and far from the stop point it shows the timing sign. The
// call-out key reads what the board shows through calloutObject.
void updateSignBoard(DriveContext& context);

// Tick: the level crossings ahead. A "[Cross]" row enters the queue on its enterPos and
// leaves it from the front on its leavePos, each within 20 frames after the point.
void updateCrossingQueue(DriveContext& context);

}  // namespace kestro
