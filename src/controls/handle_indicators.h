#pragma once

#include "core/drive_context.h"
#include "data/panel_layout.h"

namespace kestro {

// The reverser lamps.
void updateReverserLamps(DriveContext& context);

// The transmission lever and the handle position indicators.
void updateHandleIndicators(DriveContext& context);

// The indicators of the commands the brakes receive: the handles, or the safety brake
// while a safety device demands one.
void updateCommandIndicators(DriveContext& context);

// Whole frame cells in a pattern picture: cells cut by the right or bottom edge do not
// count; 0 without a picture.
int patternFrameCount(const PatternImage& image);

}  // namespace kestro
