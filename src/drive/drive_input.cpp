// The driver's keys and wheel, dispatched to the handlers of the controls; the caller
// holds the drive's lock.
#include "controls/keyboard.h"
#include "drive/drive_session.h"
#include "view/window_keys.h"

namespace kestro {
namespace {

// The keys that change only what the window shows, beside the drive's own handler of
// the same key (Shift+F3 also jumps to the next signal).
void windowKeys(ViewState& view, const Key& key) {
  if (key.named == NamedKey::Up && key.shiftOnly())
    raiseDrawingArea(view);
  else if (key.named == NamedKey::Down && key.shiftOnly())
    lowerDrawingArea(view);
  else if (key.named == NamedKey::F3)
    toggleValueDisplay(view);
}

}  // namespace

void DriveSession::keyDown(const DriveLock& lock, const Key& key) {
  expectHeld(lock);
  keydowns(context_, key);
  windowKeys(view_, key);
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
