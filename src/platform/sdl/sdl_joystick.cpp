#include "platform/sdl/sdl_joystick.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <span>

namespace kestro {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

}  // namespace

// The open device: as a plain joystick, or as a pad when the layout asks for one and the
// database knows it.
struct SdlJoystick::Device {
  SDL_Joystick* joystick = nullptr;
  SDL_GameController* pad = nullptr;
  SDL_JoystickID id = -1;
  JoystickLayout layout = JoystickLayout::Joystick;
  // The device has read anything but all zeros since it was opened. Until then SDL reads
  // zeros whatever the levers, so a zero reading says nothing of where they are; once
  // heard from, zeros are a place like any other.
  bool heard = false;

  ~Device() {
    if (pad)
      SDL_GameControllerClose(pad);
    else if (joystick)
      SDL_JoystickClose(joystick);
  }
};

namespace {

JoystickReading readPad(SDL_GameController* pad) {
  JoystickReading reading;
  for (int axis = 0; axis < JoystickReading::kAxisCount; ++axis) {
    reading.axes[static_cast<std::size_t>(axis)] =
        SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(axis));
  }
  for (int button = 0; button < JoystickReading::kButtonCount; ++button) {
    reading.buttons[static_cast<std::size_t>(button)] =
        SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(button)) != 0;
  }
  return reading;
}

JoystickReading readJoystick(SDL_Joystick* joystick) {
  JoystickReading reading;
  const int axes = std::min(SDL_JoystickNumAxes(joystick), JoystickReading::kAxisCount);
  for (int axis = 0; axis < axes; ++axis)
    reading.axes[static_cast<std::size_t>(axis)] = SDL_JoystickGetAxis(joystick, axis);
  if (SDL_JoystickNumHats(joystick) > 0)
    reading.hat = SDL_JoystickGetHat(joystick, 0);
  const int buttons = std::min(SDL_JoystickNumButtons(joystick), JoystickReading::kButtonCount);
  for (int button = 0; button < buttons; ++button) {
    reading.buttons[static_cast<std::size_t>(button)] =
        SDL_JoystickGetButton(joystick, button) != 0;
  }
  return reading;
}

}  // namespace

SdlJoystick::SdlJoystick() {
  // No window of SDL's: the devices' state is all it has to deliver, in the background.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  started_ = SDL_InitSubSystem(kSubsystems) == 0;
}

SdlJoystick::~SdlJoystick() {
  device_.reset();
  if (started_)
    SDL_QuitSubSystem(kSubsystems);
}

bool SdlJoystick::available() const {
  return started_;
}

void SdlJoystick::open(JoystickLayout layout) {
  device_.reset();
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (layout == JoystickLayout::Pad && !SDL_IsGameController(index))
      continue;
    auto device = std::make_unique<Device>();
    device->layout = layout;
    if (layout == JoystickLayout::Pad) {
      device->pad = SDL_GameControllerOpen(index);
      device->joystick = device->pad ? SDL_GameControllerGetJoystick(device->pad) : nullptr;
    } else {
      device->joystick = SDL_JoystickOpen(index);
    }
    if (!device->joystick)
      continue;
    device->id = SDL_JoystickInstanceID(device->joystick);
    device_ = std::move(device);
    return;
  }
}

std::optional<JoystickReading> SdlJoystick::poll(JoystickLayout layout) {
  if (!started_)
    return std::nullopt;
  SDL_PumpEvents();
  bool reopen = !device_ || device_->layout != layout;
  SDL_Event events[32];
  for (;;) {
    // Only the devices' coming and going is asked for; their input is read as state.
    const int count =
        SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
    if (count <= 0)
      break;
    for (const SDL_Event& event : std::span(events, static_cast<std::size_t>(count))) {
      if (event.type == SDL_JOYDEVICEADDED && !device_)
        reopen = true;
      if (event.type == SDL_JOYDEVICEREMOVED && device_ && event.jdevice.which == device_->id) {
        device_.reset();
        reopen = true;
      }
    }
  }
  if (reopen) {
    // Another layout of the same device keeps what was heard from it.
    const std::optional<SDL_JoystickID> was =
        device_ && device_->heard ? std::optional(device_->id) : std::nullopt;
    open(layout);
    if (device_ && was == device_->id)
      device_->heard = true;
  }
  if (!device_)
    return std::nullopt;
  const JoystickReading reading =
      device_->pad ? readPad(device_->pad) : readJoystick(device_->joystick);
  device_->heard = device_->heard || reading != JoystickReading{};
  if (!device_->heard)
    return std::nullopt;
  return reading;
}

}  // namespace kestro
