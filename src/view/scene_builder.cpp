/*
 * Builds the paint list of one frame from a snapshot. The items go in from back to front, so the
 * order of the calls in buildScene decides what covers what. The panel and overlay rules work on a
 * private copy of the sprites, which leaves the shared layer unchanged, and they must run before
 * the draw list is taken.
 */
#include "view/scene_builder.h"

#include <algorithm>
#include <optional>

#include "data/display_texts.h"
#include "route/line_data.h"
#include "view/analog_clock.h"
#include "view/forward_video.h"
#include "view/idle_frame.h"
#include "view/overlays.h"
#include "view/panel_rules.h"
#include "view/sprite_layer.h"
#include "view/status_texts.h"
#include "view/train_monitor.h"

namespace kestro {

SceneSprites::SceneSprites(const SpriteLayer* layer) {
  if (!layer)
    return;
  sprites_.assign(layer->sprites().begin(), layer->sprites().end());
  std::stable_sort(sprites_.begin(), sprites_.end(),
                   [](const Sprite& a, const Sprite& b) { return a.z < b.z; });
}

Sprite* SceneSprites::find(std::string_view name) {
  // Names are unique among the built sprites; of two alike the one drawn first is found.
  const auto it = std::find_if(sprites_.begin(), sprites_.end(),
                               [&](const Sprite& s) { return s.name == name; });
  // The pointer stays good while the copy lives, since the vector is not resized after
  // construction.
  return it == sprites_.end() ? nullptr : &*it;
}

std::vector<SpriteDraw> SceneSprites::drawList(double top) const {
  std::vector<SpriteDraw> list;
  list.reserve(sprites_.size());
  for (const Sprite& sprite : sprites_) {
    if (std::optional<SpriteDraw> draw = spriteDraw(sprite)) {
      // The offset is added last, so the rules can work in the drawing area's own coordinates.
      draw->y += top;
      list.push_back(*draw);
    }
  }
  return list;
}

SceneVideo sceneVideo(const SceneSnapshot& snapshot) {
  const DriveState& s = snapshot.state;
  SceneVideo video;
  if (snapshot.texts) {
    video.width = snapshot.texts->viewWidth;
    video.height = snapshot.texts->viewHeight;
  }
  // The size is already set here, so a video without a frame still tells the painter where it
  // belongs.
  if (s.videoFrame < 0 || atTurnbackBarrier(s, snapshot.line))
    return video;
  if (s.movieState == MovieState::kMainVideo) {
    // The last frame itself still shows: with lastVideoFrame 100, counter 100 gives a frame and
    // 101 leaves -1.
    if (s.videoFrame <= s.lastVideoFrame)
      video.frame = frameOfCounter(s.videoFrame);
  } else if (s.movieState == MovieState::kTimedSwitch ||
             s.movieState == MovieState::kPositionSwitch) {
    video.movieName = dueMovieName(s, snapshot.line);
    if (!video.movieName.empty())
      video.frame = frameOfCounter(s.switchFrame);
  }
  return video;
}

Scene buildScene(const SceneSnapshot& snapshot) {
  Scene scene;
  const int top = snapshot.view.panelSurfaceTop;

  SceneVideo video = sceneVideo(snapshot);
  video.y = top;
  scene.items.emplace_back(std::move(video));
  addOverlayTexts(snapshot, top, scene);

  // The copy may die with this call, because the draws point at the layer's pictures and not at
  // these sprites.
  SceneSprites sprites(snapshot.sprites);
  showCabPanel(snapshot, sprites);
  showOverlays(snapshot, sprites);
  for (const SpriteDraw& draw : sprites.drawList(top))
    scene.items.emplace_back(draw);
  addTrainMonitorTexts(snapshot, top, scene);
  addAnalogClock(snapshot, top, scene);

  // Takes no top offset, as the labels are laid out in window coordinates.
  addStatusLabels(snapshot, scene);
  return scene;
}

}  // namespace kestro
