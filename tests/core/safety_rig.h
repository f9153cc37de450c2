#pragma once

#include "core/drive_context.h"
#include "core/drive_state.h"
#include "data/vehicle_params.h"
#include "playing_channels.h"
#include "route/line_data.h"

namespace kestro::test {

// A vehicle, a line and a drive state for the safety rules, with the sound channels of
// the ATS: bell 3, chime 4, confirmation 5, ATS-P/ATC tone 6, cut-out warning 7,
// vigilance buzzer 8.
struct SafetyRig {
  VehicleParams vehicle;
  LineData line;
  DriveState state;
  PlayingChannels sound;
  DriveContext context{state, &vehicle, &line, nullptr, &sound};

  SafetyRig() {
    vehicle.soundAts1 = 3;
    vehicle.soundAts2 = 4;
    vehicle.soundAts3 = 5;
    vehicle.soundAtc = 6;
    vehicle.soundAtsWarn = 7;
    vehicle.soundEBring = 8;
    vehicle.brakeStepCount = 8;
    state.brakeStepCount = 8;
  }

  // A signal of the given type and fixed aspect (control 2), in view over [from, to) with
  // its beacons at warning and stop.
  SignalRow& addFixedSignal(int type, int aspect, int from, int to, int warning, int stop) {
    SignalRow row;
    row.control = 2;
    row.signalType = type;
    row.fixedAspect = aspect;
    row.fromPos = from;
    row.toPos = to;
    row.signalField7 = warning;
    row.signalPos = stop;
    line.signals.push_back(row);
    return line.signals.back();
  }

  void clearPending() {
    state.brakeDelayPending = state.sapDelayPending = false;
    state.eBrakeDelayPending = state.powerDelayPending = false;
  }
  bool allPending() const {
    return state.brakeDelayPending && state.sapDelayPending && state.eBrakeDelayPending &&
           state.powerDelayPending;
  }
};

}  // namespace kestro::test
