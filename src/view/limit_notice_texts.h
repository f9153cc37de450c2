#pragma once

#include "core/drive_state.h"
#include "view/view_state.h"

namespace kestro {

struct DisplayTexts;

// The notice of the next speed restriction and of the one after it: the ATS-P target
// when it brakes to a stop or to 10 km/h, else the limit notice, else the speed-check
// notice; both texts are empty when none applies. The wording comes from the numbered
// messages of texts (absent: those parts of the wording are empty).
void composeLimitNoticeTexts(const DriveState& state, ViewState& view, const DisplayTexts* texts);

}  // namespace kestro
