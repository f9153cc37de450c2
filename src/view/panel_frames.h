#pragma once

#include "core/drive_state.h"
#include "data/panel_layout.h"
#include "view/view_state.h"

namespace kestro {

struct VehicleParams;
struct LineData;

// Number of whole frames of a strip picture; 0 without a picture.
int stripFrameCount(const Picture& picture, int patternWidth, int patternHeight);

// The frame a strip shows: the value when the strip has that frame, else the frame it
// showed.
int heldFrame(int shown, int value, int frameCount);

// The digital speed's frame: the speed rounded half away from zero, its magnitude below
// 200 km/h, when the strip has that frame; else the frame shown.
int digiSpeedFrame(int shown, long double speed, int frameCount);

// Tick, before the speed is integrated: the speedometer needle and the digital speed.
void updateSpeedometer(PanelShown& panel, const DriveState& state, const PanelLayout& layout);

// Tick, once the handles, gears, signals and stations are settled: the frames of the
// handle, gear, cab signal and train monitor strips. line may be null (no monitor).
void updatePanelStrips(PanelShown& panel, const DriveState& state, const VehicleParams& vehicle,
                       const LineData* line);

// Once per drawn frame, under the drive's lock before the snapshot is taken: the ammeter's
// shown current moves towards the current, and the strips follow a handle moved since the
// last tick.
void noteDrawnFrame(PanelShown& panel, const DriveState& state, const VehicleParams& vehicle,
                    const LineData* line);

}  // namespace kestro
