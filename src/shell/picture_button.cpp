#include "shell/picture_button.h"

#include <QMouseEvent>
#include <QSize>

namespace kestro {

PictureButton::PictureButton(QWidget* parent) : QLabel(parent) {
  setCursor(Qt::PointingHandCursor);
}

void PictureButton::setPicture(const QPixmap& picture) {
  setPixmap(picture);
  resize(picture.isNull() ? QSize(1, 1) : picture.size());
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton)
    Q_EMIT rightPressed();
  // Taken here: the click goes no further, to the title picture below.
  event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    Q_EMIT clicked();
  event->accept();
}

}  // namespace kestro
