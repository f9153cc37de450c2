#include "core/speed_checks.h"

#include <algorithm>

#include "data/panel_layout.h"
#include "data/sentinels.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro {
namespace {

// A check passed too fast starts the ATS alarm as if its warning time had already run
// out, so that ATS-S brakes in emergency at its next pass; ATS-P and ATC ignore it.
void raiseCheckAlarm(DriveContext& context) {
  DriveState& state = context.state;
  state.atsAlarm = true;
  state.atsAlarmTicks = 10 * (context.vehicle ? context.vehicle->atsTime : 0);
}

// Shows the speed on the cab display when the display has a picture for it.
bool showCabSpeed(DriveContext& context, int speed) {
  if (!context.vehicle)
    return false;
  const PanelLayout& panel = context.vehicle->panelLayout;
  const int count =
      std::min<int>(panel.cabSignalSpeedCount, static_cast<int>(panel.cabSignalSpeeds.size()));
  for (int k = 0; k < count; ++k) {
    if (panel.cabSignalSpeeds[static_cast<std::size_t>(k)] != speed)
      continue;
    DriveState& state = context.state;
    if (state.cabSpeedShown != speed) {
      state.cabSpeedShown = speed;
      state.cabSpeedFrame = k;
    }
    state.cabSpeedVisible = true;
    return true;
  }
  return false;
}

void checkPoints(DriveContext& context) {
  DriveState& state = context.state;
  const LineData& line = *context.line;
  for (std::size_t i = 0; i < line.speedChecks1.size(); ++i) {
    const SpeedCheck1Row& row = line.speedChecks1[i];
    if (rowFlag(state.speedChecksPassed, i) ||
        !(static_cast<long double>(row.checkDistance) < state.position))
      continue;
    // Tested again on later ticks until its signal shows stop.
    if (row.checkSignal != 0 && signalStateAt(state, row.checkSignal).aspect != 0)
      continue;
    if (state.speed > static_cast<long double>(row.checkSpeed))
      raiseCheckAlarm(context);
    setRowFlag(state.speedChecksPassed, i, true);
  }
}

void checkStretches(DriveContext& context) {
  DriveState& state = context.state;
  const int frame = state.videoFrame;
  bool shown = false;
  for (const SpeedCheck2Row& row : context.line->speedChecks2) {
    if (row.fromPos < frame && frame < row.toPos) {
      if (row.checkSpeed < state.atsTargetSpeed) {
        shown = showCabSpeed(context, row.checkSpeed) || shown;
        if (state.speed > static_cast<long double>(row.checkSpeed))
          raiseCheckAlarm(context);
      }
    } else if (state.atsTargetSpeed < Sentinel::kNone) {
      shown = showCabSpeed(context, state.atsTargetSpeed) || shown;
    }
  }
  if (!shown) {
    state.cabSpeedVisible = false;
    state.atsTargetSpeed = Sentinel::kNone;
  }
}

}  // namespace

void checkSpeedChecks(DriveContext& context) {
  if (!context.state.atsActive)
    return;
  checkPoints(context);
  checkStretches(context);
}

}  // namespace kestro
