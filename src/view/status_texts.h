#pragma once

#include <optional>

#include "view/scene_builder.h"

namespace kestro {

// The status texts of one scene, as strings of the snapshot (composed by the rules that
// own them). Over the forward view, unless text mode is on: each text in white with a
// black shadow, at its place in the video area whose top is drawingAreaTop. In text
// mode: the labels beside the drawing area, at their fixed places in the window.
// The advice line as the scene draws it over the video, or nothing while none is drawn;
// a window that paints it measures its width for the next picture (adviceLineWidth).
std::optional<SceneText> adviceLineText(const SceneSnapshot& snapshot, int drawingAreaTop);

void addOverlayTexts(const SceneSnapshot& snapshot, int drawingAreaTop, Scene& scene);
void addStatusLabels(const SceneSnapshot& snapshot, Scene& scene);

}  // namespace kestro
