// INTERIM, to be replaced by the view's scene builder: the video frame and the cab panel
// sprites as the drive left them, without status texts, labels or panel rules.
#include "screenshot_scene.h"

#include "data/rounding.h"

namespace kestro::tool {

Scene screenshotScene(const DriveSession& session, const DriveLock& lock, const LoadedDrive& loaded,
                      bool textMode) {
  (void)textMode;
  const DriveState& s = session.state(lock);
  Scene scene;
  SceneVideo video;
  video.width = loaded.texts.viewWidth;
  video.height = loaded.texts.viewHeight;
  if (s.movieState == 0 && s.videoFrame >= 0 && s.videoFrame <= s.lastVideoFrame)
    video.frame = static_cast<int>(roundHalfAway(static_cast<long double>(s.videoFrame) / 2));
  scene.items.emplace_back(video);
  for (const SpriteDraw& draw : loaded.panelSprites->drawList())
    scene.items.emplace_back(draw);
  return scene;
}

}  // namespace kestro::tool
