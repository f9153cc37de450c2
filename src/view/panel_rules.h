#pragma once

#include "view/scene_builder.h"

namespace kestro {

// The cab panel as one scene shows it: needle angles, bar gauge places, lamps and the
// frames of the indicator pictures, set on the scene's copy of the sprites from the
// snapshot. buildScene runs it before the sprites are drawn; what a rule must remember
// from tick to tick it keeps in the view record.
void showCabPanel(const SceneSnapshot& snapshot, SceneSprites& sprites);

}  // namespace kestro
