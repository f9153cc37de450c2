#pragma once

#include "core/drive_context.h"

namespace kestro {

// Signals and train protection (ATS-S, ATS-P, ATC, vigilance device).

// Tick: ATS-P working speeds and the ATS warning sound.
void updateAtspWorkingSpeeds(DriveContext& context);

// Tick: the preceding train is reset when it has passed the end of its run.
void resetPrecedingTrainAtRunEnd(DriveContext& context);

// Tick: signal aspects, signal images and the three ATS types.
void evaluateSignalsAndAts(DriveContext& context);

// Tick: vigilance device.
void updateVigilanceDevice(DriveContext& context);

// Tick: roll-back protection.
void protectAgainstRollBack(DriveContext& context);

}  // namespace kestro
