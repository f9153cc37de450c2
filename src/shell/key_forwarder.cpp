/*
 * An event filter that turns key events of the watched widgets into drive keys, with one held-key
 * record for all of them.
 */
#include "shell/key_forwarder.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace kestro {

KeyForwarder::KeyForwarder(const DriveLink& link, QObject* parent) : QObject(parent), link_(link) {}

void KeyForwarder::watch(QWidget* widget) {
  widget->installEventFilter(this);
}

void KeyForwarder::releaseAll() {
  releaseHeldKeys(link_, held_);
}

bool KeyForwarder::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      forwardKeyPress(link_, held_, *static_cast<QKeyEvent*>(event));
      // Stops the event even when the drive did not take the key.
      return true;
    case QEvent::KeyRelease:
      forwardKeyRelease(link_, held_, *static_cast<QKeyEvent*>(event));
      return true;
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
      // Only the keys are released; the widget still gets the event itself.
      releaseAll();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kestro
