// The state at the start of a drive, set once every data file is loaded and every
// position converted into a distance.
#include "drive/drive_session.h"

namespace kestro {

void DriveSession::initialiseDrive() {
  DriveState& state = state_;

  state.powerNotch = 0;
  state.brakeNotch = -state.brakeStepCount;  // the drive begins in the emergency position
  state.activeBrakeNotch = -state.brakeStepCount;
  state.sapNotch = -state.brakeStepCount;
  state.reverser = 1;
  state.speed = 0;
  state.safetyEmergency = false;
  state.safetyServiceBrake = false;
  state.atsAlarm = false;
  state.atsConfirmed = false;

  state.compressorRunning = false;
  state.wheelForce = 0;
  state.nextSpeed = 0;

  state.signalImage = 999;
  state.atsTargetSpeed = 999;
  state.tickCount = 0;
  state.stopDistance = 0;
  state.lineVoltage = 0;
  state.lineVoltageTarget = 1500;

  state.constantSpeed = false;
  state.movieState = 0;
  state.turnedBack = 0;
  state.lastDepartedStation = 0;
  for (StationFlags& flags : state.stationFlags)
    flags = StationFlags{};

  initialised_ = true;
  paused_ = true;
  start1Click();
}

}  // namespace kestro
