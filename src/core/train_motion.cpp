// The speed integration of the tick: brake force, adhesion, external forces, the holding
// brake, constant speed and standstill, then one step of 0.1 s.
#include "core/train_motion.h"

#include <cmath>

#include "core/finite_arithmetic.h"
#include "core/motion_forces.h"
#include "data/vehicle_params.h"

namespace kestro {
namespace {

// km/h gained in one tick of 0.1 s by force N on mass kg.
long double speedStep(long double force, long double mass) {
  return quotientOrZero(force, mass) * 3.6L / 10;
}

void stopTrain(DriveState& s) {
  s.speed = 0;
  s.wheelForce = 0;
  s.resistanceForce = 0;
}

bool oppositeSigns(long double a, long double b) {
  return (a > 0 && b < 0) || (a < 0 && b > 0);
}

}  // namespace

void integrateSpeed(DriveContext& context) {
  if (!context.vehicle || !context.line)
    return;
  DriveState& s = context.state;
  const VehicleBasics& vehicle = *context.vehicle;
  const LineData& line = *context.line;
  const long double v = s.speed;
  const long double mass = vehicle.tons.value() * 1000;  // kg

  // The brakes act against the motion; at rest the standstill rule holds the train.
  if (v > 0)
    s.wheelForce -= s.airBrakeForce;
  else if (v < 0)
    s.wheelForce += s.airBrakeForce;

  updateAdhesionCoefficient(s, line, v);
  addGradientForce(s, vehicle);
  addTunnelResistance(s, vehicle, line, v);
  updateAdhesionLimit(s, vehicle);
  limitByAdhesion(s, vehicle);
  long double dissipative = addStartingAndRunningResistance(s, vehicle, v);

  // The holding brake keeps the speed on a falling gradient.
  if (s.resistanceForce > Fixed4(0) && s.holdBrake && s.trainGradient < Fixed4(0))
    s.wheelForce -= s.resistanceForce;
  if (s.constantSpeed)
    s.wheelForce = s.resistanceForce < Fixed4(0) ? -s.resistanceForce : Fixed4(0);
  // A timed switch movie runs at its own speed.
  if (s.movieState == MovieState::kTimedSwitch) {
    s.resistanceForce = 0;
    dissipative = 0;
  }

  const long double wheel = s.wheelForce.value();
  const long double resistance = s.resistanceForce.value();
  const long double next = v + speedStep(wheel + resistance, mass);
  s.nextSpeed = fixedOrZero(next);
  if (v == 0) {
    const long double hold = s.brakeSpeedFactor.value() *
                             quotientOrZero(s.bcTrailer.value(), vehicle.ebPress) / 3.6L * mass;
    if (hold > std::fabs(resistance))
      stopTrain(s);
  } else if (v > 0 && wheel < 0 && std::fabs(resistance) < std::fabs(wheel) &&
             s.nextSpeed < Fixed4(0)) {
    stopTrain(s);  // the brakes stop the train; they never reverse it
  } else if (v < 0 && wheel > 0 && std::fabs(resistance) < std::fabs(wheel) &&
             s.nextSpeed > Fixed4(0)) {
    stopTrain(s);
  } else if (!s.resistanceOff && oppositeSigns(next, v)) {
    // Starting and running resistance bring the train to rest; only the other forces
    // can move it the other way, and a wheel force against the motion that outweighs
    // them stops the train as the brake rules above do.
    const long double other = resistance - dissipative;
    const bool wheelStops = oppositeSigns(wheel, v) && std::fabs(other) < std::fabs(wheel);
    if (wheelStops || !oppositeSigns(v + speedStep(wheel + other, mass), v))
      stopTrain(s);
  }

  if (!s.resistanceOff)
    s.speed += speedStep(s.resistanceForce.value(), mass);
  s.speed += speedStep(s.wheelForce.value(), mass);
}

}  // namespace kestro
