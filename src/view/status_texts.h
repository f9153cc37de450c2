#pragma once

#include "view/scene_builder.h"

namespace kestro {

// The status texts of one scene, as strings of the snapshot (composed by the rules that
// own them). Over the forward view, unless text mode is on: each text in white with a
// black shadow, at its place in the video area whose top is drawingAreaTop. In text
// mode: the labels beside the drawing area, at their fixed places in the window.
void addOverlayTexts(const SceneSnapshot& snapshot, int drawingAreaTop, Scene& scene);
void addStatusLabels(const SceneSnapshot& snapshot, Scene& scene);

}  // namespace kestro
