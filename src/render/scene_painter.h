#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <string>
#include <tuple>
#include <unordered_map>

#include "render/picture_images.h"
#include "render/video_frame_source.h"
#include "view/scene.h"

namespace kestro {

// Paints scenes with QPainter. It keeps what outlives one picture: the sprite pictures
// converted for drawing, the fonts, and the video frame painted last, which stays on
// screen while the video source has no new one. One painter per window or tool; not for
// use by two threads at once.
class ScenePainter {
 public:
  // video may be null: the video area then stays black.
  explicit ScenePainter(VideoFrameSource* video = nullptr) : video_(video) {}

  // The scene with its top-left corner at the painter's origin, one scene pixel per unit
  // of the painter's coordinates (whatever transform the painter already has applies).
  void paint(QPainter& painter, const Scene& scene);
  // The scene stretched to fill target, in the painter's coordinates; pictures are then
  // scaled smoothly.
  void paint(QPainter& painter, const Scene& scene, const QRectF& target);

  // Drops the converted sprite pictures; to be called before the pictures the scenes
  // point at are released. The last video frame is a copy and stays.
  void forgetPictures();
  // Drops the video frame painted last, as when the drive changes.
  void forgetVideoFrame();

 private:
  void paintItem(QPainter& painter, const SceneVideo& video);
  void paintItem(QPainter& painter, const SpriteDraw& sprite);
  void paintItem(QPainter& painter, const SceneText& text);
  void paintItem(QPainter& painter, const SceneLine& line);
  void paintItem(QPainter& painter, const SceneRect& rect);
  void paintItem(QPainter& painter, const ScenePicture& picture);

  struct FontEntry {
    QFont font;
    double ascent = 0;
  };
  const FontEntry& fontOf(const SceneText& text);

  VideoFrameSource* video_;
  PictureImageCache pictures_;
  using FontKey = std::tuple<std::string, int, bool, bool>;
  struct FontKeyHash {
    std::size_t operator()(const FontKey& key) const;
  };
  std::unordered_map<FontKey, FontEntry, FontKeyHash> fonts_;
  QImage lastFrame_;  // a copy: the source's picture may be gone by the next call
  std::string lastMovie_;
  int lastFrameIndex_ = -1;
};

// The largest rectangle of the scene's proportions centred in an area of the given size,
// for showing a scene on a screen of other proportions without distorting it.
QRectF fittedRect(const QSizeF& scene, const QSizeF& area);

}  // namespace kestro
