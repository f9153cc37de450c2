#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "controls/key.h"
#include "core/drive_context.h"
#include "data/controller_calibration.h"
#include "platform/joystick.h"

namespace kestro {

// The game controllers: the three controller models of the menu and any pad the
// game-controller database knows, each read once a tick from the first attached device.

enum class ControllerType {
  Keyboard = 0,  // the keyboard and the serial master controller; no polling
  Switch = 1,
  PlayStation = 2,
  Ohc = 3,  // OHC-PC01
  Pad = 4,
};
inline constexpr int kControllerTypeCount = 5;

// The type of a stored controllerType; Keyboard for a value outside the menu's.
ControllerType controllerTypeOf(int stored);
// How the device of a type is read: the pad through the game-controller database, the
// controller models as plain joysticks.
JoystickLayout joystickLayoutOf(ControllerType type);

// What the poll keeps from tick to tick, and what it hands back to the driving window.
struct GameControllerPoll {
  // The PlayStation controller's sixteen codes, "P0".."P5", "B0".."B8", "EB"; all 0
  // when absent.
  std::array<std::int32_t, ControllerCalibration::kValueCount> calibration{};
  // Of the last poll that was handled; none after the start and after a change of type,
  // so that the first poll then is always handled.
  std::optional<int> lastControllerSum;
  std::optional<JoystickReading> lastPadReading;
  // Keys the poll posts to the driving window, in order; the window handles them as
  // typed once the tick is over.
  std::vector<Key> posted;
};

// The tick's poll: reading is the first device's state, none while none is attached or
// it has reported nothing yet, in which case nothing changes, as for an unchanged poll.
// Otherwise, when anything changed since the last handled poll, the selected type
// decodes its levers into the handles and its buttons into posted keys, then
// masconupdate.
void USBScan(DriveContext& context, GameControllerPoll& poll,
             const std::optional<JoystickReading>& reading);

// The user picks another controller: its horn button is let go and the next poll is
// handled whatever it reads.
void changeControllerType(DriveContext& context, GameControllerPoll& poll, int type);

// The drive pauses or closes: a horn held by the controller is let go (it is taken up
// again by the next poll in which anything changed).
void releaseControllerHorn(DriveContext& context);

}  // namespace kestro
