#pragma once

#include <string>

namespace kestro {

// The external controllers' part of the drive: which one drives the handles, and what
// they leave besides the handles.
struct ControllerState {
  // 0 keyboard and serial master controller, 1 Switch, 2 PlayStation, 3 OHC-PC01, 4 any
  // pad of the game-controller database; the user's choice, kept as the window's setting.
  int controllerType = 0;
  // The horn button of the game controller is down; the horn sounds while this or the
  // horn key is held.
  bool controllerHornHeld = false;
  // A horn press from a device that never reports the release (the serial controller's
  // horn button): the horn is held through the next tick, then let go.
  bool hornTapHeld = false;
  // The serial controller's last message as received, the value display's caption.
  std::string serialMessage;
  // "X:.. Y:.." of the game controller's last processed poll, for the debug caption.
  std::string controllerAxesText;
};

}  // namespace kestro
