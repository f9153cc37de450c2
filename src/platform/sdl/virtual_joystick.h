#pragma once

#include <array>

#include "platform/joystick.h"

struct _SDL_Joystick;

namespace kestro {

// What a virtual device looks like to SDL: a plain joystick of so many axes, hats and
// buttons, or a pad of the game-controller database.
struct VirtualJoystickShape {
  int axes = 2;
  int hats = 1;
  int buttons = JoystickReading::kButtonCount;
  bool pad = false;
};

// A game controller attached through SDL's virtual joystick driver, read by the same
// polling as a real device: what the tool's pad scripts and the tests play. It keeps
// its values while unplugged and reports them again when plugged back in, as a device
// whose levers stayed where they were.
class VirtualJoystick {
 public:
  // Starts SDL's joystick subsystem for its own life and plugs the device in.
  explicit VirtualJoystick(const VirtualJoystickShape& shape);
  ~VirtualJoystick();
  VirtualJoystick(const VirtualJoystick&) = delete;
  VirtualJoystick& operator=(const VirtualJoystick&) = delete;

  // False when SDL refused the device.
  bool attached() const { return joystick_ != nullptr; }

  // Raw values, seen by the next poll: axes -32768..32767, the hat in SDL's bits.
  void setAxis(int axis, int value);
  void setHat(int bits);
  void setButton(int button, bool down);

  void unplug();
  void plug();

 private:
  void report();

  VirtualJoystickShape shape_;
  bool started_ = false;
  int deviceIndex_ = -1;
  _SDL_Joystick* joystick_ = nullptr;
  JoystickReading values_;
};

}  // namespace kestro
