#pragma once

#include "core/drive_context.h"

namespace kestro {

// Traction and the electric brake.

// Fast step: adds the tractive force of the notch characteristics to wheelForce; processes
// the line voltage and the power-notch delay.
void addTractionForce(DriveContext& context);

// Tick: motor current and electric brake current.
void updateMotorAndBrakeCurrents(DriveContext& context);

}  // namespace kestro
