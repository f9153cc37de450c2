// The brake commands in effect follow the handle after the vehicle's delays.
#include "core/air_brake_rules.h"
#include "data/vehicle_params.h"

namespace kestro {
namespace {

// The brake a delayed command puts in effect: a safety device's demand overrides the
// handle, and the highest service brake never weakens an emergency of the handle.
int demandedBrakeNotch(const DriveState& s) {
  const int emergency = -s.brakeStepCount;
  if (s.safetyEmergency)
    return emergency;
  if (s.safetyServiceBrake)
    return s.brakeNotch == emergency ? emergency : 1 - s.brakeStepCount;
  return s.brakeNotch;
}

}  // namespace

void advanceBrakeNotchDelays(DriveContext& context) {
  DriveState& s = context.state;
  const VehicleBasics& v = *context.vehicle;
  const int notch = demandedBrakeNotch(s);

  if (s.brakeDelayPending) {
    s.brakeDelayCount += 1;
    const int delay = effectiveDelay(v.brakeDelay);
    // With air in the cylinders the brake answers after 0.7 of the delay: count >= 0.7 x
    // delay, compared exactly as count x 10 >= delay x 7.
    const bool complete =
        s.bcTrailer > Fixed4(0)
            ? static_cast<long long>(s.brakeDelayCount) * 10 >= static_cast<long long>(delay) * 7
            : s.brakeDelayCount == delay;
    if (complete) {
      s.activeBrakeNotch = notch;
      s.brakeDelayPending = false;
      s.brakeDelayCount = 0;
    }
  }
  if (s.sapDelayPending) {
    s.sapDelayCount += 1;
    if (s.sapDelayCount == effectiveDelay(v.sapDelay)) {
      s.sapNotch = notch;
      s.sapDelayPending = false;
      s.sapDelayCount = 0;
    }
  }
  if (s.eBrakeDelayPending) {
    s.eBrakeDelayCount += 1;
    if (s.eBrakeDelayCount == effectiveDelay(v.eBrakeDelay)) {
      s.elbNotch = notch;
      s.eBrakeDelayPending = false;
      s.eBrakeDelayCount = 0;
    }
  }
}

}  // namespace kestro
