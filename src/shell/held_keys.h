#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "controls/key.h"

class QKeyEvent;

namespace kestro {

class DriveLink;

// The keys held down in one window that forwards keys to the drive, so that each key
// the drive saw go down also goes up: a key is released with the drive key it was
// pressed as (its character unchanged when Shift changed in between), and a window that
// loses the focus releases all it holds, so horn and buzzer never stick on a key
// released elsewhere.
class HeldKeys {
 public:
  // The drive key to press for the event, nothing for a key the drive does not know. A
  // first press records it as held; an auto-repeated press is forwarded again, as the
  // window system repeats a key press, and leaves the record as it is.
  std::optional<Key> press(const QKeyEvent& event);
  // The drive key to release for the event: the one its key was pressed as. Nothing for
  // the release half of an auto-repeat (the key is still down) or a key not held.
  std::optional<Key> release(const QKeyEvent& event);
  // Every key held, in the order pressed, and none held any more: for the window that
  // loses the focus or stops forwarding.
  std::vector<Key> releaseAll();

  bool empty() const { return held_.empty(); }

 private:
  // Qt key code of each held key with the drive key it was pressed as.
  std::vector<std::pair<int, Key>> held_;
};

// The key handlers of every window that forwards keys to the drive: the drive's keyDown
// (named key, then the character typed) and keyUp under its lock, through the link, so
// that nothing reaches a drive that has ended. Each returns whether the drive took the
// key: false for a key it does not know or when no drive is attached.
bool forwardKeyPress(const DriveLink& link, HeldKeys& held, const QKeyEvent& event);
bool forwardKeyRelease(const DriveLink& link, HeldKeys& held, const QKeyEvent& event);
// Releases every held key in the drive (the window lost the focus).
void releaseHeldKeys(const DriveLink& link, HeldKeys& held);

}  // namespace kestro
