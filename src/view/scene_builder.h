#pragma once

#include <string_view>
#include <vector>

#include "core/drive_state.h"
#include "view/scene.h"
#include "view/sprite.h"
#include "view/view_state.h"

namespace kestro {

struct DisplayTexts;
struct VehicleParams;
struct LineData;
class SpriteLayer;

// What one scene is built from: copies of the drive's state and of the view record,
// taken together under the drive's lock (briefly: nothing is decoded or drawn under it),
// and the drive's data, which is read-only for the life of the drive and so is shared,
// not copied. An absent part of the data (null) leaves out what is built from it.
struct SceneSnapshot {
  DriveState state;
  ViewState view;
  const DisplayTexts* texts = nullptr;
  const VehicleParams* vehicle = nullptr;
  const LineData* line = nullptr;
  // The cab panel and overlay sprites as set-up built them; their pictures outlive every
  // scene built from this snapshot.
  const SpriteLayer* sprites = nullptr;
};

// The sprites as one scene shows them: a copy of the layer's sprites in draw order (the
// pictures stay the layer's), which the panel and overlay rules set from the snapshot
// before the scene takes their draw list.
class SceneSprites {
 public:
  explicit SceneSprites(const SpriteLayer* layer);

  // The sprite created first under this name, or nullptr (the element was not built).
  Sprite* find(std::string_view name);
  // What is drawn, in draw order, moved down by top pixels.
  std::vector<SpriteDraw> drawList(double top) const;

 private:
  std::vector<Sprite> sprites_;  // ascending z, within one z in the order of creation
};

// Which frame of which file shows. The main video shows frame roundHalfAway(videoFrame /
// 2) while videoFrame lies within it, a switch movie roundHalfAway(switchFrame / 2);
// frame -1 (the window keeps the frame it shows) while a switch is being made, past the
// end of the main video and at the turnback barrier.
SceneVideo sceneVideo(const SceneSnapshot& snapshot);

// One picture of the driving window, in painting order: the forward-view frame, the
// status texts over it, the cab panel and overlay sprites, and the labels beside the
// drawing area in text mode. The drawing area (video and panel) stands panelSurfaceTop
// pixels from the top of the window.
Scene buildScene(const SceneSnapshot& snapshot);

}  // namespace kestro
