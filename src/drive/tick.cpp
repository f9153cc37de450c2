// The simulation tick: every 100 ms, an integration step of 0.1 s. The order of its
// rules is fixed; each numbered group is one stage of the tick. The presentation's rules
// (panel, overlays, status texts) are functions of a snapshot, run when a scene is built;
// one that must remember something from tick to tick updates the view record here, at
// its place in the order.
#include <string>

#include "controls/game_controllers.h"
#include "controls/handle_model.h"
#include "core/air_brakes.h"
#include "core/clock.h"
#include "core/diesel_engine.h"
#include "core/signals_ats.h"
#include "core/speed_limits.h"
#include "core/stations_doors.h"
#include "core/trackside_boards.h"
#include "core/traction.h"
#include "core/traffic_lights.h"
#include "core/train_motion.h"
#include "core/video_pacing.h"
#include "data/vehicle_params.h"
#include "drive/drive_clock.h"
#include "drive/drive_session.h"
#include "sound/callout_queue.h"
#include "sound/running_sounds.h"
#include "view/advice_line.h"
#include "view/clock_text.h"
#include "view/event_texts.h"
#include "view/gradient_board.h"
#include "view/limit_notice_texts.h"
#include "view/panel_frames.h"
#include "view/speed_texts.h"
#include "view/stop_hint.h"
#include "view/traffic_texts.h"

namespace kestro {

void DriveSession::Timer1Timer(const DriveLock& lock) {
  expectHeld(lock);
  beginStep(++ticksRun_ * DriveClock::kTickMs);
  DriveContext& c = context_;
  // 1
  updateAtspWorkingSpeeds(c);
  // 2
  state_.tickCount += 1;
  resetPrecedingTrainAtRunEnd(c);
  // 3
  if (c.vehicle)
    updateSpeedometer(view_.panel, state_, c.vehicle->panelLayout);
  // 4
  applyBrakeForce(c);
  integrateSpeed(c);
  // 5
  composeSpeedTexts(state_, view_);
  playBrakeSqueal(c);
  // 6
  completeDoorClosing(c);
  // 7
  updateClockText(state_, view_);
  // 8
  playBrakeHandleAndAirSounds(c);
  updateMotorAndBrakeCurrents(c);
  runCompressor(c);
  // 9
  playTracksideAndSwitchSounds(c);
  announceOverrun(c);
  playAnnouncementsAndDoppler(c);
  // 10
  sampleGradient(c);
  // 11
  evaluateSignalsAndAts(c);
  // 12
  checkSpeedLimits(c);
  // 13
  runStationLogic(c);
  // 14
  updateVigilanceDevice(c);
  soundStationApproachAlarm(c);
  // 15
  if (c.line)
    updateGradientBoard(view_.gradientBoard, state_, *c.line);
  if (const ApproachNotice notice = updateTrafficLights(c); c.line)
    composeTrafficTexts(view_, state_, *c.line, c.texts, notice);
  updateSignBoard(c);
  updateCrossingQueue(c);
  // 16
  updateRunningSounds(c);
  // 17
  updateVideoSwitching(c);
  // 18
  changeGearAutomatically(c);
  refreshStaleHandleTexts(c);
  composeLimitNoticeTexts(state_, view_, c.texts);
  updateAdviceLine(state_, view_, c.line, c.texts);
  view_.stopHintText = c.line ? stopHint(state_, *c.line) : std::string();
  startOrStopEngine(c);
  // 19
  protectAgainstRollBack(c);
  updateTunnelSections(c);
  // 20
  closeDoorsAboveWalkingSpeed(c);
  pollGameController();
  serveCalloutQueue(c);
  // 21
  handleHornAndBuzzerKeys(c);
  state_.hornTapHeld = false;
  // The panel's strips as the tick leaves the handles, gears, signals and stations.
  if (c.vehicle)
    updatePanelStrips(view_.panel, state_, *c.vehicle, c.line);
  composeEventTexts(state_, view_, c.texts, c.vehicle, c.line);
  handlePostedKeys();
}

}  // namespace kestro
