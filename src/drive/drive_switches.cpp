// The window's switches and the other driver's actions a recorded drive notes beside its
// keys: the pause and the station jump of the "Move" menu.
#include <optional>
#include <string_view>

#include "drive/drive_session.h"
#include "drive/drive_switch.h"
#include "drive/input_recorder.h"

namespace kestro {

std::string_view driveSwitchName(DriveSwitch which) {
  switch (which) {
    case DriveSwitch::kCalloutsOff:
      return "calloutsOff";
    case DriveSwitch::kAtsBeginnerMode:
      return "atsBeginnerMode";
  }
  return {};
}

std::optional<DriveSwitch> driveSwitchFromName(std::string_view name) {
  for (const DriveSwitch which : {DriveSwitch::kCalloutsOff, DriveSwitch::kAtsBeginnerMode}) {
    if (driveSwitchName(which) == name)
      return which;
  }
  return std::nullopt;
}

bool DriveSession::switchOn(const DriveLock& lock, DriveSwitch which) const {
  expectHeld(lock);
  return which == DriveSwitch::kCalloutsOff ? state_.calloutsOff : state_.atsBeginnerMode;
}

void DriveSession::setSwitch(const DriveLock& lock, DriveSwitch which, bool on) {
  expectHeld(lock);
  if (switchOn(lock, which) == on)
    return;
  if (recorder_)
    recorder_->noteSwitch(fastStepsRun_ + ticksRun_, driveTimeMs_, which, on);
  if (which == DriveSwitch::kCalloutsOff) {
    state_.calloutsOff = on;
    return;
  }
  state_.atsBeginnerMode = on;
  state_.atsActive = !on;
  state_.atsNormalLamp = state_.atsActive;  // the lamp shows exactly while ATS is in service
}

void DriveSession::notePause() {
  if (recorder_)
    recorder_->notePause(fastStepsRun_ + ticksRun_, driveTimeMs_);
}

void DriveSession::noteJump(int station) {
  if (recorder_)
    recorder_->noteJump(fastStepsRun_ + ticksRun_, driveTimeMs_, station);
}

}  // namespace kestro
