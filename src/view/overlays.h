#pragma once

#include <cstddef>

#include "view/scene_builder.h"

namespace kestro {

// The trackside overlays as one scene shows them: animations, signs, level crossings,
// stopping-point markers and the distance board, set on the scene's copy of the sprites
// from the snapshot. buildScene runs it after the cab panel; what a rule must remember
// from tick to tick it keeps in the view record.
void showOverlays(const SceneSnapshot& snapshot, SceneSprites& sprites);

// Pixels of the view: where signal picture `picture` (SafetyState::kMainSignal to
// kSubSignalR) stands, the line's base point plus the picture's offsets in the row of the
// signal it was last placed for (signalPicturesRow); 0, 0 before any placing, and where a
// row number falls outside the line's table.
struct SignalPicturePlace {
  int x = 0;
  int y = 0;
};
SignalPicturePlace signalPicturePlace(const DriveState& state, const LineData& line,
                                      std::size_t picture);

}  // namespace kestro
