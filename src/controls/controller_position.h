#pragma once

#include "core/drive_context.h"

namespace kestro {

// Handle positions an external controller reports as absolute places of its levers,
// written directly rather than stepped to.

// The handle value of controller position a: a > 0 the a-th notch of the present power
// mode (the mode's highest beyond its count; the lower of a and the notch count where
// the mode has no notch rows, as on a diesel), 0 neutral, a < 0 brake position a, no
// further than the emergency position.
int controllerPosition(const DriveContext& context, int a);

// powerNotch := controllerPosition(k); the power command follows after its delay.
void placePower(DriveContext& context, int k);
// brakeNotch := controllerPosition(-k), out of hold; the brake commands follow.
void placeBrake(DriveContext& context, int k);

}  // namespace kestro
