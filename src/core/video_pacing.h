#pragma once

#include "core/drive_context.h"

namespace kestro {

// Forward-view video: frame advance, the preceding train and video switching.

// Fast step: video frame advance from speed, and the recording speed of the segment the
// train is in (with the distance set to the segment's end when it changes).
void advanceVideoFrame(DriveContext& context);

// Fast step: movement of the preceding train.
void movePrecedingTrain(DriveContext& context);

// Fast step: video switching counters.
void countVideoSwitching(DriveContext& context);

// Tick: video switching, the end of the video and the turnback barrier.
void updateVideoSwitching(DriveContext& context);

}  // namespace kestro
