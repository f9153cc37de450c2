#pragma once

#include "view/scene_builder.h"

namespace kestro {

// The trackside overlays as one scene shows them: animations, signs, level crossings,
// stopping-point markers and the distance board, set on the scene's copy of the sprites
// from the snapshot. buildScene runs it after the cab panel; what a rule must remember
// from tick to tick it keeps in the view record.
void showOverlays(const SceneSnapshot& snapshot, SceneSprites& sprites);

}  // namespace kestro
