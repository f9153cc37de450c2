/*
 * Scans the slope rows against the train's position and updates the board in place; a position
 * before the first row changes nothing.
 */
#include "view/gradient_board.h"

#include <cstddef>

#include "route/line_data.h"

namespace kestro {

void updateGradientBoard(GradientBoardShown& board, const DriveState& state, const LineData& line) {
  const int frame = state.videoFrame;
  const std::size_t count = line.slopes.size();
  for (std::size_t i = 0; i < count; ++i) {
    const SlopeRow& row = line.slopes[i];
    if (row.fromPos < frame && frame < row.toPos) {
      // A level stretch leaves the picture number alone but still resets the gradient it is
      // compared with.
      if (row.gradient != Fixed4() && row.gradient != board.gradient)
        board.frame = static_cast<int>(i) + 1;
      board.gradient = row.gradient;
    }
    const bool last = i + 1 == count;
    if (row.toPos < frame && (last || frame < line.slopes[i + 1].fromPos)) {
      board.frame = 0;
      board.gradient = Fixed4();
    }
  }
}

}  // namespace kestro
