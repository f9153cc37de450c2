#pragma once

#include "core/drive_context.h"

namespace kestro {

// Fast step: the forces are rebuilt from zero by every fast step.
void clearForces(DriveContext& context);

// Fast step: moves the train by the distance of 1/30 s at its speed,
// speed / 36000 * 33333 cm (33.333 cm at 36 km/h), and updates the distance to the stop.
void advancePosition(DriveContext& context);

}  // namespace kestro
