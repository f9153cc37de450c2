// The state at the start of a drive, set once every data file is loaded and every
// position converted into a distance.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "controls/handle_model.h"
#include "core/finite_arithmetic.h"
#include "core/line_run_state.h"
#include "data/display_texts.h"
#include "data/vehicle_loader.h"
#include "data/vehicle_params.h"
#include "drive/drive_session.h"
#include "route/line_data.h"
#include "view/event_texts.h"

namespace kestro {
namespace {

// The automatic air brake has its four positions whatever the vehicle file gives.
constexpr int kAutomaticAirBrakeSteps = 4;

// Position, clock and texts from the first station, where every drive begins.
void startAtFirstStation(DriveState& state, const LineData& line, const DriveSetupInputs& inputs) {
  state.videoFrame = line.startPos;
  state.precedingTrainFrame = line.preTrainStart;
  state.stationFlags.assign(static_cast<std::size_t>(line.stationCount()), StationFlags{});
  startLineRunState(state, line);
  if (line.stations.empty())
    return;
  const StationData& first = line.stations.front();
  // A station stop begins with the doors open.
  if (first.kind == 0) {
    state.doorsOpen = true;
    state.doorCommand = true;
  }
  state.stationWord = StationWord::kAt;
  state.stationWordStation = 0;
  state.position = static_cast<long double>(first.stopPointDistance);
  // Station 0 is the stop target, as the station jump sets it, so that the first tick
  // sees no over-run; the pilot lamp shows the doors as they stand.
  state.targetStation = 0;
  state.stopTargetPos = state.position;
  state.doorPilotLamp = !state.doorsOpen;
  for (std::size_t i = 0; i < line.speedChecks1.size(); ++i) {
    if (static_cast<long double>(line.speedChecks1[i].checkDistance) < state.position)
      state.speedChecksPassed[i] = true;
  }
  // The departure sound ends at the departure time: the clock starts its length before.
  const std::int64_t departureSeconds =
      inputs.soundLength ? inputs.soundLength(first.departureSound) : 0;
  state.clockTicks = clampToInt(first.departTime - kClockTicksPerSecond * departureSeconds);
}

}  // namespace

void DriveSession::initialiseDrive(const DriveLock& lock, const DriveSetupInputs& inputs) {
  expectHeld(lock);
  const VehicleParams* vehicle = context_.vehicle;
  context_.soundLength = inputs.soundLength;
  const LineData* line = context_.line;
  const DisplayTexts* texts = context_.texts;
  if (vehicle)
    checkBrakeSteps(*vehicle);

  // Every field not set below starts at its default: the handles in forward with no
  // notch, no ATS alarm, the train at rest, the engine running in neutral with first gear
  // asked for, the main video shown.
  state_ = DriveState{};
  view_ = viewAtDriveStart(view_);
  DriveState& state = state_;
  if (vehicle) {
    state.brakeStepCount = vehicle->brakeType == BrakeType::kAutomaticAir ? kAutomaticAirBrakeSteps
                                                                          : vehicle->brakeStepCount;
    // The other pressures start empty: the automatic brake first recharges its pipe.
    state.bcTrailer = vehicle->ebPress;
    state.mrPressure = vehicle->highAirPress;
  }
  // The drive begins in the emergency position.
  state.brakeNotch = -state.brakeStepCount;
  state.activeBrakeNotch = -state.brakeStepCount;
  state.sapNotch = -state.brakeStepCount;
  state.elbNotch = -state.brakeStepCount;

  state.atsBeginnerMode = inputs.atsBeginnerMode;
  state.atsActive = !inputs.atsBeginnerMode;
  state.atsNormalLamp = state.atsActive;  // the ATS lamp shows ATS in service

  context_.mainVideoFrameCount = std::max(0, inputs.videoFrameCount);
  state.mainVideoOpen = inputs.videoFrameCount > 0;
  if (texts && inputs.videoFrameCount > 0)
    state.lastVideoFrame = clampToInt(std::int64_t{inputs.videoFrameCount} * texts->frameFactor);

  const bool oneMan = line && line->oneMan > 0;
  if (texts) {
    state.reverserWord = ReverserWord::kForward;
    state.doorWord = oneMan ? DoorWord::kLeft : DoorWord::kNone;
    if (vehicle)
      state.carsWord = oneMan ? CarsWord::kNone : CarsWord::kCount;
  }

  if (line)
    startAtFirstStation(state, *line, inputs);

  // The handles' texts and indicators as the drive begins.
  masconupdate(context_);
  composeEventTexts(state_, view_, texts, vehicle, line);

  initialised_ = true;
  paused_ = true;
  start1Click(lock);
}

}  // namespace kestro
