#pragma once

#include "core/drive_state.h"
#include "core/traffic_lights.h"
#include "view/view_state.h"

namespace kestro {

struct DisplayTexts;
struct LineData;

// Tick, after the road traffic lights: their two texts. The second is the settings
// file's notice while the lights' notice stands (raised and taken down by
// updateTrafficLights). The first gives the distance in whole metres: to an approach
// point less than 99 m ahead ("[Stops]" line 1), or to a light between 5 m behind and
// 99 m ahead whose phase lets the road pass ("[Stops]" line 2; a later row's light
// ends the search, a light in a phase with flag 1 too but without a text); else it is
// empty. Absent texts: their wording is empty.
void composeTrafficTexts(ViewState& view, const DriveState& state, const LineData& line,
                         const DisplayTexts* texts, ApproachNotice notice);

}  // namespace kestro
