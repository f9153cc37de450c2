// The driver's keys and wheel, dispatched to the handlers of the controls; the caller
// holds the drive's lock.
#include "controls/keyboard.h"
#include "drive/drive_session.h"
#include "drive/input_recorder.h"
#include "view/window_keys.h"

namespace kestro {
namespace {

// The keys that change only what the window shows, beside the drive's own handler of
// the same key (Shift+F3 also jumps to the next signal).
void windowKeys(ViewState& view, const Key& key) {
  if (key.named == NamedKey::Up && key.shiftOnly())
    raiseDrawingArea(view);
  else if (key.named == NamedKey::Down && key.shiftOnly())
    lowerDrawingArea(view);
  else if (key.named == NamedKey::F3)
    toggleValueDisplay(view);
}

}  // namespace

void DriveSession::setInputRecorder(const DriveLock& lock, InputRecorder* recorder) {
  expectHeld(lock);
  recorder_ = recorder;
  for (const DriveSwitch which : {DriveSwitch::kCalloutsOff, DriveSwitch::kAtsBeginnerMode}) {
    if (recorder_ && switchOn(lock, which))
      recorder_->noteSwitch(fastStepsRun_ + ticksRun_, driveTimeMs_, which, true);
  }
  // A game controller in use heads the recording, so that its replay reads it as this
  // drive does (a replay starts with the keyboard).
  if (recorder_ && state_.controllerType != 0)
    recorder_->noteControllerType(fastStepsRun_ + ticksRun_, driveTimeMs_, state_.controllerType);
}

void DriveSession::keyDown(const DriveLock& lock, const Key& key) {
  expectHeld(lock);
  if (recorder_)
    recorder_->note(fastStepsRun_ + ticksRun_, driveTimeMs_, ScriptEvent::Input::kKey, key, false);
  keydowns(context_, key);
  windowKeys(view_, key);
  if (key.character != 0)
    AsciiDown(context_, key.character);
}

void DriveSession::keyUp(const DriveLock& lock, const Key& key) {
  expectHeld(lock);
  if (recorder_)
    recorder_->note(fastStepsRun_ + ticksRun_, driveTimeMs_, ScriptEvent::Input::kKey, key, true);
  keyups(context_, key);
}

void DriveSession::typeCharacter(const DriveLock& lock, char character) {
  expectHeld(lock);
  if (recorder_) {
    recorder_->note(fastStepsRun_ + ticksRun_, driveTimeMs_, ScriptEvent::Input::kType,
                    Key{character}, false);
  }
  AsciiDown(context_, character);
}

void DriveSession::wheelDown(const DriveLock& lock) {
  expectHeld(lock);
  if (recorder_)
    recorder_->note(fastStepsRun_ + ticksRun_, driveTimeMs_, ScriptEvent::Input::kWheelDown, {},
                    false);
  AsciiDown(context_, WheelD(context_));
}

void DriveSession::wheelUp(const DriveLock& lock) {
  expectHeld(lock);
  if (recorder_)
    recorder_->note(fastStepsRun_ + ticksRun_, driveTimeMs_, ScriptEvent::Input::kWheelUp, {},
                    false);
  AsciiDown(context_, WheelU(context_));
}

}  // namespace kestro
