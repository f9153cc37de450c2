/*
 * Paints the current scene scaled into the widget and turns left clicks back into scene
 * coordinates. paintEvent and mousePressEvent both start from sceneRect(), so that a click matches
 * what is drawn under it. The back picture is only drawn here: a click on it goes out through
 * sceneClicked like other clicks in the scene.
 */
#include "shell/drive_view.h"

#include <QColor>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QSizeF>
#include <algorithm>

#include "render/scene_painter.h"

namespace kestro {

DriveView::DriveView(QWidget* parent, ScenePainter& painter) : QWidget(parent), painter_(painter) {
  // Qt no longer clears the background, so paintEvent has to fill the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);  // keys go to the driving window itself
}

void DriveView::setScene(Scene scene) {
  scene_ = std::move(scene);
  update();
}

void DriveView::clearScene() {
  scene_.reset();
  update();
}

QRectF DriveView::sceneRect() const {
  const QSizeF sceneSize = scene_ ? QSizeF(scene_->width, scene_->height) : QSizeF(1260, 850);
  return fittedRect(sceneSize, QSizeF(size()));
}

void DriveView::paintEvent(QPaintEvent*) {
  QElapsedTimer timer;
  timer.start();
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (scene_) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF shown = sceneRect();
    painter_.paint(painter, *scene_, shown);
    // The back picture at the bottom right, which ends the drive when clicked.
    const double scale = shown.width() / scene_->width;
    // kBackPicture is in scene pixels: a scene 1260 wide shown 630 wide gives scale 0.5, which
    // halves its offset and size.
    const QRectF back(shown.topLeft() + kBackPicture.topLeft() * scale,
                      kBackPicture.size() * scale);
    painter.fillRect(back, QColor(0x50, 0x50, 0x50));
    painter.setPen(QPen(Qt::white, std::max(1.0, 2 * scale)));
    const QPointF tip = back.center() - QPointF(back.width() / 4, 0);
    painter.drawLine(tip, back.center() + QPointF(back.width() / 4, -back.height() / 4));
    painter.drawLine(tip, back.center() + QPointF(back.width() / 4, back.height() / 4));
  }
  lastPaintUs_ = timer.nsecsElapsed() / 1000;
}

void DriveView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return QWidget::mousePressEvent(event);
  const QRectF shown = sceneRect();
  // The black borders take no clicks, and a zero width must not reach the division below.
  if (!shown.contains(event->position()) || shown.width() <= 0)
    return;
  // The inverse of the painting scale: 1260 shown 630 wide gives 2, so a click 100 from the left
  // edge becomes 200.
  const double scale = (scene_ ? scene_->width : 1260) / shown.width();
  Q_EMIT sceneClicked((event->position() - shown.topLeft()) * scale);
}

}  // namespace kestro
