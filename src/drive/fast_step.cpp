// The fast step: every 33 ms, 1/30 s of drive time. The order of its rules is fixed.
#include "core/air_brakes.h"
#include "core/clock.h"
#include "core/diesel_engine.h"
#include "core/position_advance.h"
#include "core/traction.h"
#include "core/video_pacing.h"
#include "drive/drive_clock.h"
#include "drive/drive_session.h"

namespace kestro {

void DriveSession::MMTimer1Timer(const DriveLock& lock) {
  expectHeld(lock);
  beginStep(++fastStepsRun_ * DriveClock::kFastStepMs);
  DriveContext& c = context_;
  clearForces(c);
  addTractionForce(c);
  updateAirBrakePressures(c);
  updateDieselEngineSpeed(c);
  advanceVideoFrame(c);
  movePrecedingTrain(c);
  advancePosition(c);
  advanceClock(c);
  countVideoSwitching(c);
}

}  // namespace kestro
