#pragma once

#include <memory>
#include <optional>

#include "platform/joystick.h"

namespace kestro {

// The first game controller through SDL's joystick and game-controller subsystems. A
// device pulled out is let go; the next one plugged in (or the same one again) is opened
// on SDL's device-added event. A device reads nothing until it has read anything but
// all zeros since it was opened. Read from one thread at a time.
class SdlJoystick final : public Joystick {
 public:
  SdlJoystick();
  ~SdlJoystick() override;
  SdlJoystick(const SdlJoystick&) = delete;
  SdlJoystick& operator=(const SdlJoystick&) = delete;

  // False when SDL's joystick subsystem could not start: every poll then reads nothing.
  bool available() const;
  std::optional<JoystickReading> poll(JoystickLayout layout) override;

 private:
  struct Device;
  // Opens the first device that can be read in layout; none when there is none.
  void open(JoystickLayout layout);

  bool started_ = false;
  std::unique_ptr<Device> device_;
};

}  // namespace kestro
