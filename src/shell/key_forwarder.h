#pragma once

#include <QObject>

#include "shell/held_keys.h"

class QWidget;

namespace kestro {

class DriveLink;

// Forwards the keys of the widgets it watches to the drive through the link, with
// held-key tracking: every key press and release goes to the drive's key handlers (and
// no further in the window), and a watched widget that loses the focus, or a window that
// stops being active, releases every key it holds, so that horn and buzzer never stick.
// Nothing reaches a drive once the link is detached.
class KeyForwarder : public QObject {
 public:
  KeyForwarder(const DriveLink& link, QObject* parent);

  void watch(QWidget* widget);
  // Releases the held keys in the drive, as when the window loses the focus.
  void releaseAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const DriveLink& link_;
  HeldKeys held_;
};

}  // namespace kestro
