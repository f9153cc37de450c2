#pragma once

namespace kestro {

// What the driver's keys leave in the drive besides the handles.
struct KeyboardState {
  bool numpadSwapped = false;  // Scroll Lock: '2' and '8' exchanged
  bool hornKeyHeld = false;    // the horn sequence key is down
  bool buzzerKeyHeld = false;
  int f2KeyState = 0;     // 0 no F2, 1 F2 held, 2 Shift+F2 held
  int announceIndex = 1;  // next row of the line's announcements for the announcement key
  // One-man operation: the right-hand door side is selected (Page Down) rather than the
  // left (Page Up); the panel shows the door side picture ("[Others]" row 2) while set.
  bool rightDoorSide = false;
};

}  // namespace kestro
