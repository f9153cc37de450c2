#pragma once

#include <string>

#include "core/drive_state.h"
#include "view/view_state.h"

namespace kestro {

struct DisplayTexts;
struct LineData;

// The advice line's candidate for the present state: empty, or "0" followed by the
// advice (the numbered messages of texts, absent: empty wording). line may be null (no
// turnback place then).
std::string adviceCandidate(const DriveState& state, const LineData* line,
                            const DisplayTexts* texts);

// Once a tick: the candidate is compared with the previous tick's (kept in the view
// record). Only a change touches the line: an empty candidate clears infoText, one of
// the "0" form sets it to the advice, and the frame before the present one is marked as
// shown, so that the video and its overlay are drawn again.
void updateAdviceLine(DriveState& state, ViewState& view, const LineData* line,
                      const DisplayTexts* texts);

}  // namespace kestro
