// The driver's keys and wheel, dispatched to the handlers of the controls; the caller
// holds the drive's lock.
#include "controls/keyboard.h"
#include "drive/drive_session.h"

namespace kestro {

void DriveSession::keyDown(const DriveLock& lock, const Key& key) {
  expectHeld(lock);
  keydowns(context_, key);
  if (key.character != 0)
    AsciiDown(context_, key.character);
}

void DriveSession::keyUp(const DriveLock& lock, const Key& key) {
  expectHeld(lock);
  keyups(context_, key);
}

void DriveSession::typeCharacter(const DriveLock& lock, char character) {
  expectHeld(lock);
  AsciiDown(context_, character);
}

void DriveSession::wheelDown(const DriveLock& lock) {
  expectHeld(lock);
  AsciiDown(context_, WheelD(context_));
}

void DriveSession::wheelUp(const DriveLock& lock) {
  expectHeld(lock);
  AsciiDown(context_, WheelU(context_));
}

}  // namespace kestro
