// ATS-P: a braking pattern towards the next stop signal, supervised speed limit or
// station stopping point within 600 m, and the service brake over it. Speeds km/h,
// distances cm; the tone is "[Sound_Atc]".
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "core/ats_devices.h"
#include "core/finite_arithmetic.h"
#include "core/safety_demand.h"
#include "core/sound_cues.h"
#include "data/rounding.h"
#include "data/sentinels.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro {
namespace {

// Targets this far ahead or farther are not supervised yet.
constexpr long double kLookAhead = 60000;
// Target speed of a stop signal that has cleared for a stopped train: its brake is
// released once the train sets off.
constexpr int kClearedSignal = 998;

bool stopped(long double speed) {
  return roundEven(speed) == 0;
}

// The speed allowed at distanceCm from a target of speed target, braking at 0.8 times the
// vehicle's emergency deceleration rate (km/h/s) and reaching the target marginM metres
// before it.
int patternSpeed(int target, long double distanceCm, int marginM, long double rate) {
  const long double a = 0.8L * rate;
  const long double t = target;
  // A negative rate in the vehicle file would make the root undefined: no pattern room.
  const long double square = std::max(0.0L, t * t + 7.2L * a * (distanceCm / 100 - marginM));
  return clampToInt(roundEven(std::sqrt(square) - rate));
}

// The speed the row sets as target when it matches the train's situation, or none.
bool matchTarget(const AtsTarget& row, const DriveContext& context, int& target) {
  const DriveState& s = context.state;
  const LineData& line = *context.line;
  switch (row.kind) {
    case AtsTargetKind::kSignal: {
      const SignalRow& signal = line.signalAt(row.signalIndex);
      if (signal.signalType == 0)
        return false;
      if (signalStateAt(s, row.signalIndex).aspect == 0) {
        target = row.targetSpeed;
        return true;
      }
      if (stopped(s.speed) && s.atspState == AtspState::kPatternApproach) {
        target = kClearedSignal;
        return true;
      }
      return false;
    }
    case AtsTargetKind::kStation: {
      const bool known = row.stationIndex >= 0 &&
                         static_cast<std::size_t>(row.stationIndex) < s.stationFlags.size();
      const StationFlags* flags =
          known ? &s.stationFlags[static_cast<std::size_t>(row.stationIndex)] : nullptr;
      // In one-man operation the driver closes the doors once the departure has begun;
      // no conductor ever marks them closed, and the stop pattern would brake every train
      // leaving the station.
      const bool doorsClosed =
          flags &&
          (flags->doorsClosedHere || (line.oneMan >= 1 && flags->departureBegun && !s.doorsOpen));
      if (s.speed > 0 && !doorsClosed) {
        target = row.targetSpeed;
        return true;
      }
      return false;
    }
    case AtsTargetKind::kSupervisedLimit:
      target = row.targetSpeed + 10;
      return true;
    default:
      return false;
  }
}

// The first matching target ahead within the look-ahead; rows behind the train or
// beyond it leave the working speed less 5 as target, without a distance.
const AtsTarget* findTarget(DriveContext& context) {
  DriveState& s = context.state;
  // Both describe this tick's target only: a distance left from an earlier tick would
  // give a pattern towards a target no row set.
  s.atspTarget = 0;
  s.atspDistance = 0;
  for (const AtsTarget& row : context.line->atsTargets) {
    const long double distance = static_cast<long double>(row.distance) - s.position;
    if (distance <= 0 || distance >= kLookAhead) {
      s.atspTarget = clampToInt(std::int64_t{s.atspTop} - 5);
      s.atspDistance = 0;
      continue;
    }
    int target = 0;
    if (matchTarget(row, context, target)) {
      s.atspTarget = target;
      s.atspDistance = distance;
      return &row;
    }
  }
  return nullptr;
}

void applyPattern(DriveState& s, const VehicleParams& vehicle, const AtsTarget* matched) {
  if (s.atspTarget >= Sentinel::kNone || s.atspDistance <= 0)
    return;
  const long double rate = vehicle.brakeRate[0].value();
  s.atspTop =
      s.atspDistance > 1000 ? patternSpeed(s.atspTarget, s.atspDistance, 10, rate) : s.atspTarget;
  s.atspWarn =
      s.atspDistance > 5000 ? patternSpeed(s.atspTarget, s.atspDistance, 50, rate) : s.atspTarget;
  if (matched && matched->kind == AtsTargetKind::kSignal)
    s.atspTop = std::max(s.atspTop, 10);
  if (matched && matched->kind == AtsTargetKind::kStation)
    s.atspTop = std::max(s.atspTop, 1);
}

// The first rule that holds gives the state; without one it stays.
AtspState nextState(const DriveState& s) {
  const long double v = s.speed;
  const bool overTarget = s.atspTarget < v && s.atspTop < v;
  if (s.atspTarget < 16 && overTarget)
    return AtspState::kBrakingToStop;
  if (s.atspTarget >= 16 && overTarget)
    return AtspState::kBraking;
  if (!s.safetyServiceBrake && s.atspWarn - 0.5L <= v)
    return AtspState::kPatternApproach;
  if (s.atspTarget != kClearedSignal) {
    if (s.atspState == AtspState::kBraking && s.atspTarget >= 15 &&
        roundEven(v) < s.atspTarget - 10)
      return AtspState::kClear;
    return s.safetyServiceBrake ? s.atspState : AtspState::kClear;
  }
  if (roundEven(v) >= 1 && s.atspDistance < 1500)
    return AtspState::kClear;
  return s.atspState;
}

// Only the brake demand's own changes (into braking, back to 0) raise the pending flags;
// the pattern approach and a change between the two braking states demand nothing new
// and only refresh the handle model.
void enterState(DriveContext& context) {
  DriveState& s = context.state;
  const int tone = context.vehicle->soundAtc;
  const bool wasBraking = atspBraking(s.atspPrevState);
  bool demandChanged = false;
  if (s.atspState == AtspState::kPatternApproach) {
    playFromStart(context.sound, tone);
    s.atspPatternLamp = true;
    s.atspBrakeLamp = false;
  } else if (atspBraking(s.atspState) && !wasBraking) {
    playFromStart(context.sound, tone);
    s.safetyServiceBrake = true;
    s.atspPatternLamp = true;
    s.atspBrakeLamp = true;
    demandChanged = true;
  } else if (s.atspState == AtspState::kClear) {
    playFromStart(context.sound, tone);
    s.safetyServiceBrake = false;
    s.atspPatternLamp = false;
    s.atspBrakeLamp = false;
    demandChanged = true;
  }
  if (demandChanged)
    brakeDemandChanged(context);
  else if (context.refreshHandles)
    context.refreshHandles(context);
}

}  // namespace

void setAtspWorkingSpeeds(DriveContext& context) {
  DriveState& s = context.state;
  const LineData& line = *context.line;
  s.atspTop = line.signalSpeeds.size() > 4 ? line.signalSpeeds[4] : 0;
  // The working speeds come from the data files as any int: the margin of 5 saturates.
  s.atspWarn = clampToInt(std::int64_t{s.atspTop} - 5);
  for (std::size_t i = 0; i + 1 < line.stations.size(); ++i) {
    const StationData& station = line.stations[i];
    if (static_cast<long double>(station.stopPointDistance) < s.position &&
        s.position < static_cast<long double>(line.stations[i + 1].stopPointDistance)) {
      s.atspTop = clampToInt(std::int64_t{station.lineSpeedAfter} + 5);
      s.atspWarn = station.lineSpeedAfter;
    }
  }
}

void runAtsP(DriveContext& context) {
  DriveState& s = context.state;
  const AtsTarget* matched = findTarget(context);
  applyPattern(s, *context.vehicle, matched);
  s.atspState = nextState(s);
  if (s.atspState != s.atspPrevState)
    enterState(context);
  s.atspPrevState = s.atspState;
}

}  // namespace kestro
