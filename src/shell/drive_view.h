#pragma once

#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "view/scene.h"

namespace kestro {

class ScenePainter;

// Where the back picture stands in the driving window, scene pixels: a click on it ends
// the drive.
inline constexpr QRectF kBackPicture(1232, 814, 20, 20);

// The driving window's drawing area: the scene painted last, stretched to the widget
// with its proportions kept (black bars beside or above it) and painted at the screen's
// own resolution, so that texts and the panel stay sharp when the window is enlarged, in
// full screen and on high-density screens. It repaints the same scene whenever Qt asks
// (an expose while paused shows the last picture of the drive).
class DriveView : public QWidget {
  Q_OBJECT

 public:
  DriveView(QWidget* parent, ScenePainter& painter);

  void setScene(Scene scene);
  void clearScene();
  bool hasScene() const { return scene_.has_value(); }
  // The scene's rectangle in widget coordinates.
  QRectF sceneRect() const;
  // Microseconds the last paint took; 0 before the first.
  std::int64_t lastPaintUs() const { return lastPaintUs_; }

 Q_SIGNALS:
  // A left click at a point of the scene, in scene pixels.
  void sceneClicked(QPointF point);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ScenePainter& painter_;
  std::optional<Scene> scene_;
  std::int64_t lastPaintUs_ = 0;
};

}  // namespace kestro
