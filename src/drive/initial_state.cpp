// The state at the start of a drive, set once every data file is loaded and every
// position converted into a distance.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "controls/handle_model.h"
#include "data/display_texts.h"
#include "data/vehicle_loader.h"
#include "data/vehicle_params.h"
#include "drive/drive_session.h"
#include "route/line_data.h"
#include "route/line_setup.h"

namespace kestro {
namespace {

// The automatic air brake has its four positions whatever the vehicle file gives.
constexpr int kAutomaticAirBrakeSteps = 4;

// Products of values from two files are formed wide and kept within an int.
int clampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// Position, clock and texts from the first station, where every drive begins.
void startAtFirstStation(DriveState& state, const LineData& line, const DriveSetupInputs& inputs) {
  state.videoFrame = line.startPos;
  state.precedingTrainFrame = line.preTrainStart;
  state.stationFlags.assign(static_cast<std::size_t>(line.stationCount()), StationFlags{});
  resetLineRunState(line);
  if (line.stations.empty())
    return;
  const StationData& first = line.stations.front();
  // A station stop begins with the doors open.
  if (first.kind == 0) {
    state.doorsOpen = true;
    state.doorCommand = true;
  }
  state.stationText = "ただいま " + first.name;
  state.position = static_cast<long double>(first.stopPointDistance);
  // Station 0 is the stop target, as the station jump sets it, so that the first tick
  // sees no over-run; the pilot lamp shows the doors as they stand.
  state.targetStation = 0;
  state.stopTargetPos = state.position;
  state.doorPilotLamp = !state.doorsOpen;
  for (const SpeedCheck1Row& check : line.speedChecks1) {
    if (static_cast<long double>(check.checkDistance) < state.position)
      check.passed = true;
  }
  // The departure sound ends at the departure time: the clock starts its length before.
  const std::int64_t departureSeconds =
      inputs.soundLength ? inputs.soundLength(first.departureSound) : 0;
  state.clockTicks = clampToInt(first.departTime - 30 * departureSeconds);
}

}  // namespace

void DriveSession::initialiseDrive(const DriveSetupInputs& inputs) {
  DriveState& state = state_;
  const VehicleParams* vehicle = context_.vehicle;
  context_.soundLength = inputs.soundLength;
  const LineData* line = context_.line;
  const DisplayTexts* texts = context_.texts;
  if (vehicle)
    checkBrakeSteps(*vehicle);

  if (vehicle) {
    state.brakeStepCount = vehicle->brakeType == BrakeType::kAutomaticAir ? kAutomaticAirBrakeSteps
                                                                          : vehicle->brakeStepCount;
  }
  state.powerNotch = 0;
  state.brakeNotch = -state.brakeStepCount;  // the drive begins in the emergency position
  state.activeBrakeNotch = -state.brakeStepCount;
  state.sapNotch = -state.brakeStepCount;
  state.elbNotch = -state.brakeStepCount;
  state.reverser = 1;
  state.speed = 0;
  state.safetyEmergency = false;
  state.safetyServiceBrake = false;
  state.atsAlarm = false;
  state.atsConfirmed = false;

  if (vehicle) {
    state.bcTrailer = vehicle->ebPress;
    state.mrPressure = vehicle->highAirPress;
  }
  // The other pressures start empty: the automatic brake first recharges its pipe.
  state.bcMotor = 0;
  state.sapPressure = 0;
  state.erPressure = 0;
  state.bpPressure = 0;
  state.compressorRunning = false;
  state.wheelForce = 0;
  state.nextSpeed = 0;

  state.signalImage = 999;
  state.signalImageShown = 999;
  state.signalInView = 999;
  state.atsTargetSpeed = 999;
  state.atsBeginnerMode = inputs.atsBeginnerMode;
  state.atsActive = !inputs.atsBeginnerMode;
  state.atsNormalLamp = state.atsActive;  // the ATS lamp shows ATS in service
  state.tickCount = 0;
  state.stopDistance = 0;
  state.lineVoltage = 0;
  state.lineVoltageTarget = 1500;
  // No power notch in effect and no current; the engine runs, in neutral, with first gear
  // asked for.
  state.activePowerNotch = 0;
  state.powerDelayTicks = 0;
  state.currentStage = 0;
  state.brakeStage = 0;
  state.motorCurrent = 0;
  state.elbCurrent = 0;
  state.engineState = 1;
  state.engineRpm = 0;
  state.engagedGear = 0;
  state.transmissionState = 1;
  state.gearShiftState = 0;
  state.gearShiftTicks = 0;

  state.constantSpeed = false;
  state.movieState = 0;
  state.turnedBack = 0;
  state.switchFrame = 0;
  state.switchRow = -1;
  state.shownFrame = 1;
  state.speedSegment = -1;
  state.mainVideoOpen = inputs.videoFrameCount > 0;
  if (texts && inputs.videoFrameCount > 0)
    state.lastVideoFrame = clampToInt(std::int64_t{inputs.videoFrameCount} * texts->frameFactor);

  const bool oneMan = line && line->oneMan > 0;
  if (texts) {
    state.reverserText = texts->textForward;
    state.doorText = oneMan ? texts->textDoorsLeft : std::string();
    if (vehicle)
      state.carsText = oneMan ? std::string() : std::to_string(vehicle->cars) + texts->textCars;
  }

  state.lastDepartedStation = 0;
  for (StationFlags& flags : state.stationFlags)
    flags = StationFlags{};
  if (line)
    startAtFirstStation(state, *line, inputs);

  // The handles' texts and indicators as the drive begins.
  masconupdate(context_);

  initialised_ = true;
  paused_ = true;
  start1Click();
}

}  // namespace kestro
