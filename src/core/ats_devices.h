#pragma once

#include "core/drive_context.h"

namespace kestro {

// The three kinds of ATS a vehicle may carry, run by the tick once the signals in view
// are known. Each acts on the brakes only through the safety demands.

// ATS-S: bell at a stop aspect (or over the checked speed), confirmation and chime, the
// emergency brake after the confirmation time or at once at a stop beacon.
void runAtsS(DriveContext& context);

// ATS-P working speeds at the start of the tick: the line's top signal speed, or the
// speed the timetable sets between the two stations the train is between.
void setAtspWorkingSpeeds(DriveContext& context);

// ATS-P: the target ahead, its braking pattern and the state that applies and releases
// the service brake.
void runAtsP(DriveContext& context);

// ATC: the cab signal's speed step, with the service brake over it (emergency at the
// stop step) and its release within it.
void runAtc(DriveContext& context);

}  // namespace kestro
