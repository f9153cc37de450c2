/*
 * Presents a made-up controller to SDL, so that code reading joysticks can be driven without
 * hardware. The setters keep each value in values_ and pass it to SDL while the device is plugged
 * in; plug attaches the device and reports all kept values, so changes made while unplugged show
 * once it is back.
 */
#include "platform/sdl/virtual_joystick.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

namespace kestro {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

Sint16 axisValue(int value) {
  // Clamped before narrowing: 40000 becomes 32767, where the bare cast would wrap it to -25536.
  return static_cast<Sint16>(std::clamp(value, -32768, 32767));
}

}  // namespace

VirtualJoystick::VirtualJoystick(const VirtualJoystickShape& shape) : shape_(shape) {
  // A pad's triggers rest at the low end of the axis (the database reads them 0..32767).
  if (shape_.pad) {
    // Set before plug, whose report sends them. At 0, the middle of the axis, a trigger would read
    // as half pulled.
    values_.axes[4] = -32768;
    values_.axes[5] = -32768;
  }
  started_ = SDL_InitSubSystem(kSubsystems) == 0;
  if (started_)
    plug();
}

VirtualJoystick::~VirtualJoystick() {
  // The device must be closed and detached while the subsystem is still up. SDL counts the starts,
  // so the quit gives back only this object's own.
  unplug();
  if (started_)
    SDL_QuitSubSystem(kSubsystems);
}

void VirtualJoystick::plug() {
  if (!started_ || joystick_)
    return;
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = static_cast<Uint16>(shape_.pad ? SDL_JOYSTICK_TYPE_GAMECONTROLLER
                                             : SDL_JOYSTICK_TYPE_UNKNOWN);
  desc.naxes = static_cast<Uint16>(shape_.axes);
  desc.nbuttons = static_cast<Uint16>(shape_.buttons);
  desc.nhats = static_cast<Uint16>(shape_.hats);
  desc.name = shape_.pad ? "Kestro virtual pad" : "Kestro virtual controller";
  deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
  // Without a device joystick_ stays null, and the setters then only keep their values.
  if (deviceIndex_ < 0)
    return;
  joystick_ = SDL_JoystickOpen(deviceIndex_);
  report();
}

void VirtualJoystick::unplug() {
  if (!joystick_)
    return;
  // The instance id is read while the device is open. It stays the same for the device's life,
  // whereas indices shift as others come and go, so the loop looks up the present index instead of
  // trusting deviceIndex_.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) {
      SDL_JoystickDetachVirtual(index);
      break;
    }
  }
}

void VirtualJoystick::report() {
  if (!joystick_)
    return;
  // Bounded by both the device's shape and the arrays of values_, whichever is smaller. SDL shows
  // the new state to readers at its next update, not at once.
  for (int axis = 0; axis < std::min(shape_.axes, JoystickReading::kAxisCount); ++axis)
    SDL_JoystickSetVirtualAxis(joystick_, axis,
                               axisValue(values_.axes[static_cast<std::size_t>(axis)]));
  if (shape_.hats > 0)
    SDL_JoystickSetVirtualHat(joystick_, 0, static_cast<Uint8>(values_.hat));
  for (int button = 0; button < std::min(shape_.buttons, JoystickReading::kButtonCount); ++button) {
    SDL_JoystickSetVirtualButton(joystick_, button,
                                 values_.buttons[static_cast<std::size_t>(button)] ? 1 : 0);
  }
}

void VirtualJoystick::setAxis(int axis, int value) {
  // An axis the device or the reading lacks is ignored and not kept.
  if (axis < 0 || axis >= std::min(shape_.axes, JoystickReading::kAxisCount))
    return;
  values_.axes[static_cast<std::size_t>(axis)] = value;
  if (joystick_)
    SDL_JoystickSetVirtualAxis(joystick_, axis, axisValue(value));
}

void VirtualJoystick::setHat(int bits) {
  // Kept even when the shape has no hat; it is then just not sent.
  values_.hat = bits;
  if (joystick_ && shape_.hats > 0)
    SDL_JoystickSetVirtualHat(joystick_, 0, static_cast<Uint8>(bits));
}

void VirtualJoystick::setButton(int button, bool down) {
  if (button < 0 || button >= std::min(shape_.buttons, JoystickReading::kButtonCount))
    return;
  values_.buttons[static_cast<std::size_t>(button)] = down;
  if (joystick_)
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
}

}  // namespace kestro
