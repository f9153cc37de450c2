#pragma once

#include <QLabel>
#include <QPixmap>

namespace kestro {

// A picture that acts as a button: the title screen's line, train and other buttons. It
// sizes itself to its picture.
class PictureButton : public QLabel {
  Q_OBJECT

 public:
  explicit PictureButton(QWidget* parent);
  void setPicture(const QPixmap& picture);

 Q_SIGNALS:
  void clicked();
  void rightPressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace kestro
