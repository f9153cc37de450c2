/*
 * Turns a raw joystick reading into a ControllerInput and folds its axes, buttons and hat into
 * integer codes. Of the buttons, 0 to 3 and 8 to 15 feed the power code, and 4 to 7 the brake
 * mask.
 */
#include "controls/joystick_input.h"

namespace kestro {
namespace {

// 5 % of full scale, in axis units.
constexpr int kDeadZone = 32768 * 5 / 100;

}  // namespace

int deadZoneAxis(int raw) {
  if (raw > -kDeadZone - 1 && raw < kDeadZone + 1)
    return 0;
  // Truncating toward zero keeps both ends: 32767 gives 32767 and -32768 gives -32768.
  const int shifted = raw > 0 ? raw - kDeadZone : raw + kDeadZone;
  // The zone is 1638 units: raw 1638 gives 0, 1639 gives 1, and 16384 gives 14746 * 100 / 95 =
  // 15522.
  return shifted * 100 / 95;
}

int hatPov(int hatBits) {
  switch (hatBits) {
    case JoystickReading::kHatUp:
      return 0;
    case JoystickReading::kHatRight:
      return 9000;
    case JoystickReading::kHatDown:
      return 18000;
    case JoystickReading::kHatLeft:
      return 27000;
    default:
      return kPovNone;
  }
}

int ControllerInput::buttonMask() const {
  int mask = 0;
  for (int i = 0; i < 4; ++i)
    mask |= button(i) ? 1 << i : 0;
  for (int i = 8; i < 16; ++i)
    mask |= button(i) ? 1 << (i - 4) : 0;
  return mask;
}

int ControllerInput::brakeButtonMask() const {
  int mask = 0;
  for (int i = 4; i < 8; ++i)
    mask |= button(i) ? 1 << (i - 4) : 0;
  return mask;
}

int ControllerInput::controllerSum() const {
  // A plain sum, so different inputs can coincide: button 0 and button 4 each add 1. A centred hat
  // contributes -1.
  return powerCode() + brakeButtonMask() + pov;
}

ControllerInput controllerInput(const JoystickReading& reading) {
  ControllerInput input;
  input.x = deadZoneAxis(reading.axes[0]);
  input.y = deadZoneAxis(reading.axes[1]);
  input.pov = hatPov(reading.hat);
  input.buttons = reading.buttons;
  return input;
}

}  // namespace kestro
