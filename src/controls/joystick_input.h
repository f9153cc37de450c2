#pragma once

#include <array>
#include <cstddef>

#include "platform/joystick.h"

namespace kestro {

// A game controller's reading as the controller models read it: axes after the dead
// zone, the hat as a direction, and the button sets the calibration codes are made of.

// Hundredths of a degree of the hat; centred and the diagonals read as none.
inline constexpr int kPovNone = -1;

// The axis after the 5 % dead zone around the centre, rescaled so that full scale is
// still reached: every value of full scale -32768..32767 maps onto the same range, and
// each exact value the controller models name is the image of some raw value.
int deadZoneAxis(int raw);
// 0 up, 9000 right, 18000 down, 27000 left; kPovNone for the centre and the diagonals.
int hatPov(int hatBits);

struct ControllerInput {
  int x = 0;
  int y = 0;
  int pov = kPovNone;
  std::array<bool, JoystickReading::kButtonCount> buttons{};

  bool button(int i) const { return buttons[static_cast<std::size_t>(i)]; }
  // Buttons 0..3 as bits 0..3, buttons 8..15 as bits 4..11.
  int buttonMask() const;
  // Buttons 4..7 as bits 0..3.
  int brakeButtonMask() const;
  int powerCode() const { return x + y + buttonMask(); }
  // What tells one poll from the next: changes that leave it equal are not seen.
  int controllerSum() const;
};

ControllerInput controllerInput(const JoystickReading& reading);

}  // namespace kestro
