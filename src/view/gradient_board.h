#pragma once

#include "core/drive_state.h"
#include "view/view_state.h"

namespace kestro {

struct LineData;

// Tick: the gradient board. Inside a "[Slope]" stretch (both ends exclusive) the board
// shows the stretch's picture (row + 1) when the stretch brings a gradient other than the
// one the board last stood for; between stretches and beyond the last it shows nothing
// and stands for level track. On a stretch's end point it keeps what it shows.
void updateGradientBoard(GradientBoardShown& board, const DriveState& state, const LineData& line);

}  // namespace kestro
