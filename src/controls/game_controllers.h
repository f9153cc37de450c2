#pragma once

#include "core/drive_context.h"

namespace kestro {

// Game controllers.

// Tick: polls the game controller when one is selected.
void pollGameController(DriveContext& context);

}  // namespace kestro
