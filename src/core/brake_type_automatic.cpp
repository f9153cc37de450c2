// The automatic air brake: the brake pipe's reduction below the feed pressure sets the
// cylinders; release recharges the pipe from the main reservoir. Positions 0 release,
// -1 maintain (or release with "[Pull]" 1), -2 lap, -3 apply, -4 emergency.
#include <initializer_list>

#include "core/air_brake_rules.h"
#include "core/air_pressure.h"
#include "data/vehicle_params.h"

namespace kestro {
namespace {

// Works directly on the drive state through references, so it lives for one fast step and carries
// nothing to the next. Rates are per second and divided by n. feedPressure must already be set for
// this step, since reduction() and the recharge limits read it.
struct Automatic {
  DriveState& s;
  const VehicleBasics& v;
  long double n;

  long double perStep(long double rate) const { return quotientOrZero(rate, n); }
  // With a feed of 490 kPa and the pipe at 420 the reduction is 70, so serviceTarget() is half of
  // maxPress. It turns negative when the feed falls below the pipe, and then no service
  // application starts.
  long double reduction() const { return s.feedPressure - s.bpPressure; }
  // Cylinder pressure the present reduction of the brake pipe calls for.
  long double serviceTarget() const { return reduction() * v.maxPress / 140; }

  void releaseCylinder(Fixed4& cylinder) {
    // A cylinder at or above the pipe's pressure holds its air. After a deep application the pipe
    // must therefore recharge past it before the release begins.
    if (cylinder.value() < s.bpPressure)
      lowerPressure(cylinder, releaseStep(perStep(v.brakeDown), cylinder));
  }

  void release() {
    releaseCylinder(s.bcTrailer);
    releaseCylinder(s.bcMotor);
    const long double feed = s.feedPressure;
    if (s.bcTrailer.value() >= s.bpPressure) {
      // Quick recharge while the trailer cylinders still hold the pipe's pressure.
      if (s.bpPressure < feed - 1) {
        raisePressureUpTo(s.bpPressure, perStep(v.bpReturn), feed);
        // The main reservoir pays a fifth of the nominal pipe rise, even when the rise itself is
        // cut off at the feed pressure.
        lowerPressure(s.mrPressure, perStep(v.bpReturn) / 5);
      }
      if (s.erPressure.value() < feed - 1)
        raisePressureUpTo(s.erPressure, perStep(v.bpReturn), feed);
    } else {
      if (s.bpPressure < feed) {
        // Once the trailer cylinders are below the pipe, recharging runs 2.5 times slower: a
        // bpReturn of 50 gives 20 kPa per second and costs the main reservoir 4.
        raisePressureUpTo(s.bpPressure, perStep(v.bpReturn) / 2.5L, feed);
        lowerPressure(s.mrPressure, perStep(v.bpReturn) / 2.5L / 5);
      }
      if (s.erPressure.value() < feed)
        raisePressureUpTo(s.erPressure, perStep(v.bpReturn) / 2.5L, feed);
    }
  }

  bool appliesService(Fixed4 cylinder, long double target) const {
    // Reductions up to elbr leave the cylinders alone. The test precedes an uncapped raise, so a
    // cylinder can end up to one step above its target.
    return cylinder.value() < v.maxPress && cylinder.value() < target && v.elbr < reduction();
  }

  void apply() {
    for (Fixed4* cylinder : {&s.bcTrailer, &s.bcMotor}) {
      if (appliesService(*cylinder, serviceTarget())) {
        raisePressure(*cylinder, perStep(v.brakeUp));
        lowerPressure(s.sapPressure, perStep(v.sapUp));
      }
    }
    lowerPressure(s.erPressure, quotientOrZero(v.brakeUp, 4.6L * n));
    // The pipe falls after the cylinders were served, so they respond to this drop on the next
    // step. It keeps falling while the position is held, which deepens the target.
    lowerPressure(s.bpPressure, quotientOrZero(v.brakeUp, 4.6L * n));
  }

  void lap() {
    // The cylinders complete the application the pipe's reduction calls for.
    for (Fixed4* cylinder : {&s.bcTrailer, &s.bcMotor}) {
      if (appliesService(*cylinder, serviceTarget()))
        raisePressure(*cylinder, perStep(v.brakeUp));
    }
  }

  void emergency() {
    for (Fixed4* cylinder : {&s.bcTrailer, &s.bcMotor}) {
      // An empty brake pipe has no air to give the cylinders.
      if (cylinder->value() < v.ebPress && s.bpPressure > 0) {
        // Cylinders gain 2 kPa for each 1 kPa the pipe loses below, because the divisors are 0.3
        // and 0.6.
        raisePressure(*cylinder, quotientOrZero(v.brakeUp, 0.3L * n));
        if (cylinder == &s.bcTrailer)
          lowerPressure(s.sapPressure, quotientOrZero(v.sapDown, 3 * n));
      }
    }
    lowerPressure(s.erPressure, quotientOrZero(v.brakeUp, 4.6L * n));
    lowerPressure(s.bpPressure, quotientOrZero(v.brakeUp, 0.6L * n));
  }

  void maintain() {
    const long double feed = s.feedPressure;
    if (s.erPressure.value() < feed)
      raisePressureUpTo(s.erPressure, perStep(v.brakeDown) / 2.5L, feed);
    if (s.bpPressure < feed) {
      raisePressureUpTo(s.bpPressure, perStep(v.brakeDown) / 2.5L, feed);
      lowerPressure(s.mrPressure, quotientOrZero(v.brakeUp, 20 * n));
    }
    // The trailer cylinders hold; only the motor cars release.
    releaseCylinder(s.bcMotor);
  }

  void safetyBrake() {
    for (Fixed4* cylinder : {&s.bcTrailer, &s.bcMotor}) {
      // Unlike emergency(), this fills the cylinders even with an empty brake pipe and draws on
      // the main reservoir instead.
      if (cylinder->value() < v.ebPress) {
        raisePressure(*cylinder, quotientOrZero(v.brakeUp, 0.3L * n));
        if (cylinder == &s.bcTrailer) {
          lowerPressure(s.mrPressure, quotientOrZero(v.brakeUp, 3.3L * n));
          lowerPressure(s.sapPressure, quotientOrZero(v.sapDown, 3 * n));
        }
      }
    }
    lowerPressure(s.erPressure, quotientOrZero(v.brakeUp, 0.6L * n));
    lowerPressure(s.bpPressure, quotientOrZero(v.brakeUp, 0.6L * n));
    // This reads the handle itself, not the delayed notch: in these two positions the main
    // reservoir loses extra air while the safety brake acts.
    if (s.brakeNotch == 0 || s.brakeNotch == -1)
      lowerPressure(s.mrPressure, quotientOrZero(v.brakeUp, 4.6L * n));
  }
};

}  // namespace

void updateAutomaticBrake(DriveContext& context, long double n) {
  Automatic brake{context.state, *context.vehicle, n};
  DriveState& s = context.state;
  // Either safety demand overrides the notch at once, without waiting for the brake delay.
  if (s.safetyEmergency || s.safetyServiceBrake) {
    brake.safetyBrake();
    return;
  }
  const bool pullReleases = context.vehicle->pull == 1;
  switch (s.activeBrakeNotch) {
    case 0:
      brake.release();
      break;
    case -1:
      if (pullReleases)
        brake.release();
      else
        brake.maintain();
      break;
    case -2:
      brake.lap();
      break;
    case -3:
      brake.apply();
      break;
    case -4:
      brake.emergency();
      break;
    default:
      break;
  }
}

}  // namespace kestro
