// The controller models decode their levers from exact axis values and button sets; a
// value none of them names changes nothing.
#include "controls/game_controllers.h"

#include <algorithm>
#include <string>

#include "controls/channel_play.h"
#include "controls/controller_position.h"
#include "controls/handle_data.h"
#include "controls/handle_model.h"
#include "controls/joystick_input.h"

namespace kestro {
namespace {

using Cal = ControllerCalibration;

void post(GameControllerPoll& poll, char character) {
  poll.posted.push_back(Key{.character = character});
}

void postNamed(GameControllerPoll& poll, NamedKey named) {
  poll.posted.push_back(Key{.named = named});
}

// Switch: one lever on the second axis, power forward and brake back, at these values.
constexpr std::array<int, 6> kSwitchPower = {0, 6488, 13058, 19354, 25924, 32767};
constexpr std::array<int, 9> kSwitchBrake = {-5551,  -9324,  -13096, -16600, -20372,
                                             -24145, -27648, -31421, -32768};

// Both handles written at once by the one lever; the driver has acted.
void switchLever(DriveContext& context, int power, int brake) {
  HandleState& h = context.state;
  h.powerNotch = power;
  placeBrakeHandle(h, brake);
  raiseAllPending(h);
  masconupdate(context);
  EBreset(context);
}

void decodeSwitch(DriveContext& context, GameControllerPoll& poll, const ControllerInput& in) {
  DriveState& s = context.state;
  const VehicleParams& v = vehicleOf(context);
  const auto power = std::find(kSwitchPower.begin(), kSwitchPower.end(), in.y);
  if (!s.safetyEmergency) {
    if (power != kSwitchPower.end()) {
      const int notch = std::min(static_cast<int>(power - kSwitchPower.begin()), v.powerNotchCount);
      if (notch != s.powerNotch)
        switchLever(context, notch, 0);
    }
  } else if (s.powerNotch != 0) {
    s.powerNotch = 0;
    raisePowerPending(s);
    masconupdate(context);
  }
  // Neutral releases the brake, also from a hold the keys left.
  if (in.y == 0 && (s.brakeNotch != 0 || s.holdBrake))
    switchLever(context, 0, 0);
  const auto brake = std::find(kSwitchBrake.begin(), kSwitchBrake.end(), in.y);
  if (brake != kSwitchBrake.end()) {
    const int k = static_cast<int>(brake - kSwitchBrake.begin()) + 1;
    const int position = controllerPosition(context, -k);
    if (position != s.brakeNotch)
      switchLever(context, 0, position);
  }
  s.controllerHornHeld = in.button(1);
  if (in.button(0))
    postNamed(poll, NamedKey::PageUp);
  if (in.button(2))
    postNamed(poll, NamedKey::PageDown);
  if (in.button(3))
    post(poll, '7');
  if (in.button(8))
    post(poll, 'x');
  if (in.button(9))
    post(poll, 'w');
  if (in.pov == 0)
    post(poll, 'f');
  else if (in.pov == 9000 || in.pov == 27000)
    post(poll, 'n');
  else if (in.pov == 18000)
    post(poll, 'b');
}

// PlayStation: two levers, read against the calibration codes; the first code equal
// wins.
void decodePlayStation(DriveContext& context, GameControllerPoll& poll, const ControllerInput& in) {
  const auto& codes = poll.calibration;
  for (int k = 0; k < 6; ++k) {
    if (in.powerCode() == codes[Cal::kPowerCode0 + static_cast<std::size_t>(k)]) {
      placePower(context, k);
      break;
    }
  }
  for (int k = 0; k < 10; ++k) {
    if (in.brakeButtonMask() == codes[Cal::kBrakeCode0 + static_cast<std::size_t>(k)]) {
      placeBrake(context, k);  // "EB" is k 9, the emergency position after clamping
      break;
    }
  }
  if (in.button(9))
    post(poll, '1');
  // The horn sounds while its button is down, as on the other models; a posted horn key
  // would never be let go.
  context.state.controllerHornHeld = in.button(1);
  if (in.button(2))
    post(poll, '7');
  if (in.button(3))
    post(poll, '9');
  if (in.button(8))
    post(poll, 'r');
}

// OHC-PC01: the one lever's place as a pair of button sets; none: a lever in between.
struct OhcPlace {
  int brakeButtons;  // buttons 6 and 7 of the brake set: 0, 4, 8, 12
  int buttons;       // buttons 8 and 9 of the button set: 0, 16, 32, 48
  int power;         // power position, or -1 where the place leaves power
  int brake;         // brake position, or -1 where it leaves the brake
};
constexpr OhcPlace kOhcPlaces[] = {
    {4, 16, 0, 0},   {4, 48, 1, -1}, {12, 0, 2, -1}, {12, 32, 3, -1}, {12, 16, 4, -1},
    {12, 48, 5, -1}, {4, 32, -1, 1}, {4, 0, -1, 2},  {8, 48, -1, 3},  {8, 16, -1, 4},
    {8, 32, -1, 5},  {8, 0, -1, 6},  {0, 48, -1, 7}, {0, 16, -1, 8},  {0, 32, -1, 9},
};

void decodeOhc(DriveContext& context, GameControllerPoll& poll, const ControllerInput& in) {
  // The lever's bits alone: the horn and door buttons share the button set.
  const int brakeButtons = in.brakeButtonMask() & 12;
  const int buttons = in.buttonMask() & 48;
  for (const OhcPlace& place : kOhcPlaces) {
    if (place.brakeButtons != brakeButtons || place.buttons != buttons)
      continue;
    if (place.power >= 0)
      placePower(context, place.power);
    if (place.brake >= 0)
      placeBrake(context, place.brake);
  }
  context.state.controllerHornHeld = in.button(0);
  if (in.button(2))
    post(poll, '7');
  post(poll, in.y < 0 ? 'f' : in.y == 0 ? 'n' : 'b');
}

// A pad: each handle follows the furthest of its two controls, the trigger or the left
// stick (forward power, back brake); while any brake is asked for, power is off.
constexpr std::size_t kLeftY = 1;
constexpr std::size_t kLeftTrigger = 4;
constexpr std::size_t kRightTrigger = 5;

// The band of a control deflected by value (0..32767 after the dead zone) among count
// equal bands.
int band(int value, int count) {
  return std::clamp(value, 0, 32767) * count / 32768;
}

void decodePad(DriveContext& context, GameControllerPoll& poll, const JoystickReading& r) {
  const int stick = deadZoneAxis(r.axes[kLeftY]);
  const int power = std::max(band(deadZoneAxis(r.axes[kRightTrigger]), 6), band(-stick, 6));
  const int brake = std::max(band(deadZoneAxis(r.axes[kLeftTrigger]), 10), band(stick, 10));
  HandleState& h = context.state;
  const int powerPlace = controllerPosition(context, brake > 0 ? 0 : power);
  const int brakePlace = controllerPosition(context, -brake);
  if (powerPlace != h.powerNotch) {
    h.powerNotch = powerPlace;
    raisePowerPending(h);
  }
  if (brakePlace != h.brakeNotch || h.holdBrake) {
    placeBrakeHandle(h, brakePlace);
    raiseBrakePending(h);
  }
  const auto pressed = [&](int i) { return r.buttons[static_cast<std::size_t>(i)]; };
  context.state.controllerHornHeld = pressed(0);  // A
  constexpr std::pair<int, char> kPadKeys[] = {
      {1, '7'},   // B: doors
      {2, ' '},   // X: ATS confirm
      {3, 'r'},   // Y: ATS reset
      {4, '1'},   // back: announcement
      {6, '9'},   // start: power mode
      {11, 'f'},  // d-pad up: reverser forward
      {12, 'b'},  // d-pad down: reverse
      {13, 'n'},  // d-pad left and right: neutral
      {14, 'n'},
  };
  for (const auto& [button, character] : kPadKeys) {
    if (pressed(button))
      post(poll, character);
  }
  if (pressed(9))
    postNamed(poll, NamedKey::PageUp);  // left shoulder: left doors
  if (pressed(10))
    postNamed(poll, NamedKey::PageDown);
}

}  // namespace

ControllerType controllerTypeOf(int stored) {
  return stored >= 0 && stored < kControllerTypeCount ? static_cast<ControllerType>(stored)
                                                      : ControllerType::Keyboard;
}

JoystickLayout joystickLayoutOf(ControllerType type) {
  return type == ControllerType::Pad ? JoystickLayout::Pad : JoystickLayout::Joystick;
}

void USBScan(DriveContext& context, GameControllerPoll& poll,
             const std::optional<JoystickReading>& reading) {
  const ControllerType type = controllerTypeOf(context.state.controllerType);
  if (type == ControllerType::Keyboard || !reading)
    return;
  const ControllerInput in = controllerInput(*reading);
  if (type == ControllerType::Pad) {
    if (poll.lastPadReading == reading)
      return;
  } else if (poll.lastControllerSum == in.controllerSum()) {
    return;
  }
  DriveState& s = context.state;
  s.vigilanceTicks = 0;
  const bool hornWasHeld = s.controllerHornHeld;
  switch (type) {
    case ControllerType::Switch:
      decodeSwitch(context, poll, in);
      break;
    case ControllerType::PlayStation:
      decodePlayStation(context, poll, in);
      break;
    case ControllerType::Ohc:
      decodeOhc(context, poll, in);
      break;
    case ControllerType::Pad:
      decodePad(context, poll, *reading);
      break;
    case ControllerType::Keyboard:
      break;
  }
  // Without a horn sequence the horn plays once as its button goes down, as the key's.
  const VehicleParams& v = vehicleOf(context);
  if (s.controllerHornHeld && !hornWasHeld && !hasHornSequence(v))
    restartOnce(context.sound, v.soundHorn);
  masconupdate(context);
  s.controllerAxesText = "X:" + std::to_string(in.x) + " Y:" + std::to_string(in.y);
  poll.lastControllerSum = in.controllerSum();
  poll.lastPadReading = reading;
}

void changeControllerType(DriveContext& context, GameControllerPoll& poll, int type) {
  context.state.controllerType = static_cast<int>(controllerTypeOf(type));
  releaseControllerHorn(context);
  poll.lastControllerSum.reset();
  poll.lastPadReading.reset();
}

void releaseControllerHorn(DriveContext& context) {
  context.state.controllerHornHeld = false;
}

}  // namespace kestro
