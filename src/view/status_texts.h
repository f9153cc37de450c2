#pragma once

#include "core/drive_context.h"

namespace kestro {

// Status texts and value read-outs.

// Tick: speed and remaining-distance texts.
void updateSpeedAndDistanceTexts(DriveContext& context);

// Tick: limit notice texts from the notices of the speed limits.
void updateLimitNoticeTexts(DriveContext& context);

// Tick: value display and status labels.
void updateStatusLabels(DriveContext& context);

}  // namespace kestro
