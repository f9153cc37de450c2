#pragma once

#include "core/drive_context.h"

namespace kestro {

// The rules of the air brake system, by the step that runs them. n below is the number of
// fast steps per second (ticksPerSecond); a rate r per second changes a pressure by r / n
// per fast step.

// Fast step: the pressures of the automatic air brake ("[BrakeType]" 0).
void updateAutomaticBrake(DriveContext& context, long double n);
// Fast step: the electro-pneumatic straight-air brake ("[BrakeType]" 1).
void updateElectroPneumaticBrake(DriveContext& context, long double n);
// Fast step: the electric-command brake ("[BrakeType]" 2).
void updateElectricCommandBrake(DriveContext& context, long double n);
// Fast step: counts the pending brake commands to their delays and puts them in effect.
void advanceBrakeNotchDelays(DriveContext& context);
// Tick: the main reservoir's air the horn uses, and the needle's dip and swing-back.
void useHornAir(DriveContext& context);

}  // namespace kestro
