// The driver's keys and wheel, dispatched to the handlers of the controls under the
// drive's lock.
#include "controls/keyboard.h"
#include "drive/drive_session.h"

namespace kestro {

void DriveSession::keyDown(const Key& key) {
  std::lock_guard lock(mutex_);
  keydowns(context_, key);
  if (key.character != 0)
    AsciiDown(context_, key.character);
}

void DriveSession::keyUp(const Key& key) {
  std::lock_guard lock(mutex_);
  keyups(context_, key);
}

void DriveSession::typeCharacter(char character) {
  std::lock_guard lock(mutex_);
  AsciiDown(context_, character);
}

void DriveSession::wheelDown() {
  std::lock_guard lock(mutex_);
  AsciiDown(context_, WheelD(context_));
}

void DriveSession::wheelUp() {
  std::lock_guard lock(mutex_);
  AsciiDown(context_, WheelU(context_));
}

}  // namespace kestro
