#include "auto_driver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "data/sentinels.h"

namespace kestro::soak {
namespace {

// km/h: no faster than this anywhere, whatever the signs allow.
constexpr long double kTopSpeed = 75;

// How the driver brings the train down to a limit and to a stop.
struct BrakingPlan {
  // m/s^2 the approach curves are planned at: well inside what the service brake gives,
  // so that a curve begun late is still held.
  long double plannedBraking;
  // km/h of the last metres before a stop, and the metres before the mark the approach
  // curve reaches it.
  long double creepSpeed;
  long double creepFrom;
  // What a stop from the creep is planned with: the seconds before the brake applied in
  // full takes effect and the m/s^2 it then gives.
  long double brakeDelaySeconds;
  long double stopBraking;
};

// Brakes that answer the handle within a few steps.
constexpr BrakingPlan kDirectBrakePlan{0.45L, 4, 8, 0.6L, 0.8L};
// The automatic air brake answers late: after a release the brake pipe is reduced for
// seconds before the cylinders fill, and then they fill slowly. Its approach is gentler
// and reaches the creep further out, and its stop from the creep is begun earlier.
constexpr BrakingPlan kAutomaticAirBrakePlan{0.35L, 4, 20, 2.5L, 0.5L};

const BrakingPlan& planOf(const VehicleParams& vehicle) {
  return vehicle.brakeType == BrakeType::kAutomaticAir ? kAutomaticAirBrakePlan : kDirectBrakePlan;
}

Key key(const char* name) {
  return *keyFromName(name);
}

// km/h from which the train brakes down to `to` km/h over metres at the planned rate.
long double curveSpeed(const BrakingPlan& plan, long double to, long double metres) {
  if (metres <= 0)
    return to;
  return std::sqrt(to * to + 2 * plan.plannedBraking * metres * 3.6L * 3.6L);
}

bool isStopTarget(const StationData& station) {
  return station.kind != 1;
}

}  // namespace

AutoDriver::AutoDriver(const VehicleParams& vehicle, const LineData& line)
    : vehicle_(vehicle), line_(line) {}

long double AutoDriver::allowedSpeed(const DriveState& s) const {
  const BrakingPlan& plan = planOf(vehicle_);
  const auto curve = [&](long double to, long double metres) {
    return curveSpeed(plan, to, metres);
  };
  long double allowed = kTopSpeed;
  if (s.limitSignSpeed >= 0)
    allowed = std::min<long double>(allowed, s.limitSignSpeed);
  for (const LookAhead& ahead : s.limitsAhead) {
    if (ahead.index >= 0 && ahead.active)
      allowed = std::min(allowed, curve(ahead.speed, ahead.distance / 100.0L - 20));
  }
  for (const LookAhead& ahead : s.checksAhead) {
    if (ahead.index >= 0 && ahead.active)
      allowed = std::min(allowed, curve(ahead.speed - 3, ahead.distance / 100.0L - 20));
  }
  if (s.atspDistance > 0 && s.atspTarget < Sentinel::kStopExpected) {
    const long double to = std::max(s.atspTarget - 5, 0);
    allowed = std::min(allowed, curve(to, s.atspDistance / 100 - 30));
  }
  // A stop signal ahead whose distance the driver does not know: approach it slowly.
  if (s.atsTargetSpeed == Sentinel::kStopExpected)
    allowed = std::min<long double>(allowed, 15);
  if (s.atsTargetSpeed != Sentinel::kNone && s.atsTargetSpeed != Sentinel::kStopExpected)
    allowed = std::min<long double>(allowed, s.atsTargetSpeed - 3);

  const auto target = static_cast<std::size_t>(s.targetStation);
  if (target < line_.stations.size() && isStopTarget(line_.stations[target])) {
    // Brake on the curve to a creep, then creep to the point where the brake applied in
    // full stops the train on the mark.
    const long double metres = s.stopDistance / 100;
    allowed = std::min(allowed, std::max(curve(0, metres - plan.creepFrom), plan.creepSpeed));
    // The brake takes effect after its delay, then stops the creep at the service rate.
    const long double metresPerSecond = std::fabs(s.speed) / 3.6L;
    const long double stopping = metresPerSecond * plan.brakeDelaySeconds +
                                 metresPerSecond * metresPerSecond / (2 * plan.stopBraking);
    if (metres < stopping)
      allowed = 0;
    // Come to a stand within the window after running to it: stay there. Creeping on
    // to the mark itself would take off a brake that holds the train on a gradient.
    if (ranToTarget_ && std::fabs(s.speed) < 0.01L &&
        std::fabs(s.stopDistance) <= line_.stations[target].stopTolerance)
      allowed = 0;
  }
  return std::max<long double>(allowed, 0);
}

int AutoDriver::wantedPosition(const DriveState& s) {
  const int position = s.powerNotch > 0 ? s.powerNotch : s.brakeNotch;
  const int serviceSteps = s.brakeStepCount - 1;  // the last step is the emergency
  const bool automatic = vehicle_.brakeType == BrakeType::kAutomaticAir;
  const long double allowed = allowedSpeed(s);
  const long double excess = s.speed - allowed;
  const long double slowing = (lastSpeed_ - s.speed) * 10;  // km/h/s over the last tick
  lastSpeed_ = s.speed;

  if (allowed <= 0) {
    // The stop: full service until the next target is chosen.
    return automatic ? -3 : -serviceSteps;
  }
  if (automatic) {
    // Apply builds pressure for as long as it is held, lap keeps it, release lets it go.
    if (excess > 2 || (excess > 0 && slowing < 1))
      return -3;
    if (excess > -1.5L && position < 0)
      return -2;
    // Coast down to 4 km/h under what is allowed; at a creep, to half of it, so that
    // power does not go off as soon as the train moves.
    if (excess > -std::min<long double>(4, allowed / 2))
      return 0;
    return std::min(position < 0 ? 0 : position + 1, vehicle_.powerNotchCount);
  }
  if (excess > 3)
    return std::max(std::min(position, 0) - 1, -serviceSteps);
  if (excess > 0)
    return std::min(position, 0);
  if (excess > -4)
    return position < 0 ? position + 1 : 0;
  return std::min(position < 0 ? position + 1 : position + 1, vehicle_.powerNotchCount);
}

std::vector<Key> AutoDriver::decide(const DriveState& s) {
  std::vector<Key> keys;
  ++ticksSinceDoorKey_;
  const bool standing = std::fabs(s.speed) < 0.01L;
  ticksSinceMove_ = standing ? ticksSinceMove_ + 1 : 0;
  if (s.targetStation != lastTarget_) {
    lastTarget_ = s.targetStation;
    ranToTarget_ = false;
  }
  if (std::fabs(s.speed) > 1)
    ranToTarget_ = true;

  // The protection: confirm an alarm at once; after an emergency stop, reset once
  // standing and take the handle out of the emergency position.
  if (s.atsAlarm)
    keys.push_back(key("space"));
  // The reset works with the handle in the emergency position only.
  if (standing && s.safetyEmergency) {
    if (s.brakeNotch != -s.brakeStepCount)
      keys.push_back(key("0"));
    keys.push_back(key("r"));
    return keys;
  }
  if (standing && s.brakeNotch == -s.brakeStepCount) {
    keys.push_back(key("8"));
    return keys;
  }
  if (standing && s.reverser != 1)
    keys.push_back(key("f"));

  // A driver-worked door: open on the mark of a stop with door work; close once the
  // departure time of the station stood at has passed (its doors opening already chose
  // the next target).
  const auto target = static_cast<std::size_t>(s.targetStation);
  const auto here = static_cast<std::size_t>(s.lastStation);
  if (line_.oneMan > 0 && standing && ticksSinceMove_ > 20 && ticksSinceDoorKey_ > 50) {
    const bool openHere = !s.doorsOpen && target < line_.stations.size() &&
                          line_.stations[target].kind == 0 &&
                          std::fabs(s.stopDistance) <= line_.stations[target].stopTolerance;
    const bool closeHere = s.doorsOpen && here < line_.stations.size() &&
                           s.clockTicks > line_.stations[here].departTime + 90;
    if (openHere || closeHere) {
      keys.push_back(key("d"));
      ticksSinceDoorKey_ = 0;
    }
  }

  const int wanted = wantedPosition(s);
  int position = s.powerNotch > 0 ? s.powerNotch : s.brakeNotch;
  if (s.holdBrake && wanted >= 0)
    keys.push_back(key("8"));
  for (; position < wanted; ++position)
    keys.push_back(key("8"));
  for (; position > wanted; --position)
    keys.push_back(key("2"));
  return keys;
}

}  // namespace kestro::soak
