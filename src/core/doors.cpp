// The doors: the toggle, the end of closing once the door sounds are over, and the guard
// that closes them when the train moves off with them open.
#include <cmath>

#include "core/callouts.h"
#include "core/sound_cues.h"
#include "core/station_rules.h"
#include "core/stations_doors.h"
#include "data/vehicle_params.h"

namespace kestro {
namespace {

// In one-man operation the door sounds play only when the station's chance beats the
// roll drawn on arrival.
bool doorSoundsPlay(const DriveContext& context) {
  const DriveState& state = context.state;
  return !oneManOperation(context) || state.doorChance >= state.doorRoll;
}

int doorOpenChannel(const DriveContext& context) {
  return context.vehicle ? context.vehicle->soundDoorOpen : -1;
}

int doorCloseChannel(const DriveContext& context) {
  return context.vehicle ? context.vehicle->soundDoorClose : -1;
}

}  // namespace

void Door_operate(DriveContext& context) {
  DriveState& state = context.state;
  state.doorCommand = false;
  if (oneManOperation(context))
    state.carsWord = CarsWord::kNone;
  const bool closedAtRest = std::fabs(state.speed) < 0.1L && !state.doorsOpen;
  if (!closedAtRest && !state.doorsOpen)
    return;
  if (!state.doorsOpen) {
    state.doorCommand = true;
    if (doorSoundsPlay(context))
      playFromStart(context.sound, doorOpenChannel(context));
  } else if (doorSoundsPlay(context)) {
    playFromStart(context.sound, doorCloseChannel(context));
  }
  if (state.doorCommand) {
    state.doorsOpen = true;
    state.doorPilotLamp = false;
  }
}

void completeDoorClosing(DriveContext& context) {
  DriveState& state = context.state;
  if (state.doorCommand || state.doorPilotLamp)
    return;
  if (isPlaying(context.sound, doorOpenChannel(context)) ||
      isPlaying(context.sound, doorCloseChannel(context)))
    return;
  state.doorPilotLamp = true;
  state.doorsOpen = false;
  playFromStart(context.sound, context.vehicle ? context.vehicle->soundDepSign : -1);
  state.lastDepartedStation += 1;
  // The driver's departure call-out comes first in the call-outs of the closed doors.
  stationCallout(context, StationMoment::DoorsClosed);
}

void closeDoorsAboveWalkingSpeed(DriveContext& context) {
  const DriveState& state = context.state;
  if (std::fabs(state.speed) > 5 && state.doorCommand && state.doorsOpen)
    Door_operate(context);
}

}  // namespace kestro
