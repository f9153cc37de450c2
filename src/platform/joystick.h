#pragma once

#include <array>
#include <optional>

namespace kestro {

// How the first attached game controller is read: as a plain joystick (axes, the first
// hat and buttons in the device's own numbering), or as a pad of the game-controller
// database, whose axes and buttons come in the database's fixed order whatever the
// device.
enum class JoystickLayout { Joystick, Pad };

// One reading of a game controller, raw: before any dead zone.
struct JoystickReading {
  static constexpr int kAxisCount = 6;
  static constexpr int kButtonCount = 16;
  // Hat bits: 0 centred, sums for the diagonals.
  static constexpr int kHatUp = 1;
  static constexpr int kHatRight = 2;
  static constexpr int kHatDown = 4;
  static constexpr int kHatLeft = 8;

  // -32768..32767; a pad's axes are left x, left y, right x, right y, left trigger, right
  // trigger (the triggers 0..32767). Axes the device lacks read 0.
  std::array<int, kAxisCount> axes{};
  int hat = 0;
  // A pad's buttons: A, B, X, Y, back, guide, start, left stick, right stick, left
  // shoulder, right shoulder, d-pad up, down, left, right, misc.
  std::array<bool, kButtonCount> buttons{};

  bool operator==(const JoystickReading&) const = default;
};

// The first attached game controller, found again when it is plugged back in. Read from
// one thread at a time.
class Joystick {
 public:
  virtual ~Joystick() = default;

  // The first device's present state; nothing while none is attached, or before the one
  // attached has reported any state since it was found (a device that has said nothing
  // yet reads as zeros, which are not its levers' places).
  virtual std::optional<JoystickReading> poll(JoystickLayout layout) = 0;
};

}  // namespace kestro
