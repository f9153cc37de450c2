// The external controllers' way into the drive: the game controller polled by the tick,
// the serial master controller's arrivals handled on the window's thread. Both post keys
// as the window's own posted messages: handled after the handler that posted them.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/keyboard.h"
#include "drive/drive_session.h"
#include "drive/input_recorder.h"

namespace kestro {

void DriveSession::setJoystick(const DriveLock& lock, Joystick* joystick) {
  expectHeld(lock);
  joystick_ = joystick;
}

void DriveSession::changeControllerType(const DriveLock& lock, int type) {
  expectHeld(lock);
  // Before the first step the type in use changes nothing: only another is noted.
  if (recorder_ && (type != state_.controllerType || fastStepsRun_ + ticksRun_ > 0))
    recorder_->noteControllerType(fastStepsRun_ + ticksRun_, driveTimeMs_, type);
  kestro::changeControllerType(context_, controllerPoll_, type);
}

void DriveSession::RxChar(const DriveLock& lock, std::string_view arrived) {
  expectHeld(lock);
  static const MasconCodes kNoCodes{};
  if (recorder_)
    recorder_->noteSerial(fastStepsRun_ + ticksRun_, driveTimeMs_, arrived);
  // The bytes are the input: the keys they post below are not recorded again.
  struct Paused {
    InputRecorder*& slot;
    InputRecorder* held;
    ~Paused() { slot = held; }
  } paused{recorder_, std::exchange(recorder_, nullptr)};
  std::vector<char> posted;
  kestro::RxChar(context_, serialBuffer_, calibration_ ? calibration_->masconCodes : kNoCodes,
                 arrived, posted);
  for (const char character : posted) {
    const bool hornWasHeld = state_.hornKeyHeld;
    typeCharacter(lock, character);
    // The controller reports the press alone: the horn a held key would sound is held
    // through the next tick instead.
    if (character == '3' && state_.hornKeyHeld && !hornWasHeld) {
      state_.hornKeyHeld = false;
      state_.hornTapHeld = true;
    }
  }
}

void DriveSession::pollGameController() {
  const ControllerType type = controllerTypeOf(state_.controllerType);
  if (type == ControllerType::Keyboard)
    return;
  std::optional<JoystickReading> reading;
  const JoystickLayout layout = joystickLayoutOf(type);
  if (joystick_)
    reading = joystick_->poll(layout);
  // The poll belongs to the tick running now: the steps before it are all but this one.
  if (recorder_)
    recorder_->notePoll(fastStepsRun_ + ticksRun_ - 1, driveTimeMs_, layout, reading);
  if (calibration_)
    controllerPoll_.calibration = calibration_->controllerCalibration;
  USBScan(context_, controllerPoll_, reading);
}

void DriveSession::handlePostedKeys() {
  std::vector<Key> posted;
  posted.swap(controllerPoll_.posted);
  for (const Key& key : posted) {
    keydowns(context_, key);
    if (key.character != 0)
      AsciiDown(context_, key.character);
  }
}

}  // namespace kestro
