#pragma once

#include "core/drive_state.h"
#include "view/view_state.h"

namespace kestro {

struct DisplayTexts;
struct VehicleParams;
struct LineData;

// The handle, station, car and door texts of the status labels: the words of what the
// simulation's rules last named (TextState), from the display texts, the vehicle and the
// line. Without display texts their words are empty (the brake steps and power notches
// are worded without them); without the vehicle or the line what names their rows is
// empty. The tick runs it last, and every snapshot runs it on its copy, so that a scene
// shows a handle moved since the tick.
void composeEventTexts(const DriveState& state, ViewState& view, const DisplayTexts* texts,
                       const VehicleParams* vehicle, const LineData* line);

}  // namespace kestro
