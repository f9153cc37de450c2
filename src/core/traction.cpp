#include "core/traction.h"

#include <algorithm>

#include "core/diesel_engine.h"
#include "core/electric_brake.h"
#include "core/finite_arithmetic.h"
#include "core/traction_conditions.h"
#include "core/traction_curves.h"
#include "data/display_texts.h"
#include "data/rounding.h"
#include "data/vehicle_params.h"

namespace kestro {
namespace {

// V the shown line voltage moves per tick towards its target.
constexpr int kLineVoltageStep = 250;

// Traction needs the speed below the vehicle's top speed (signed: rolling backwards is
// always below it), the doors to allow it, a running power unit and no safety brake.
bool tractionAllowed(const DriveState& state, const VehicleParams& vehicle) {
  return state.speed < vehicle.maxSpeed && doorsAllowTraction(vehicle, state) &&
         state.engineState == 1 && !state.safetyServiceBrake && !state.safetyEmergency;
}

void addElectricForce(DriveState& state, const VehicleParams& vehicle) {
  const long double v = state.speed < 0 ? -state.speed : state.speed;
  if (state.activePowerNotch <= 0)
    return;
  if (vehicle.powerType == PowerType::kNotchCharacteristic && state.brakeNotch == 0) {
    const long double accel = notchAcceleration(notchRowFor(vehicle, state.activePowerNotch), v);
    state.wheelForce += fixedOrZero(accelerationForce(accel, vehicle.tons));
  } else if (vehicle.powerType == PowerType::kCurrentControlled) {
    // The brake handle plays no part here: the motor current alone scales the force.
    const CurrentControl& control = vehicle.currentP;
    const long double accel = quotientOrZero(
        fullCurrentAcceleration(control, v) * state.motorCurrent, control.maxCurrent);
    state.wheelForce += fixedOrZero(accelerationForce(accel, vehicle.tons));
  }
}

void applyReverser(DriveState& state) {
  if (state.reverser == 0)
    state.wheelForce = 0;
  else if (state.reverser == -1)
    state.wheelForce = -state.wheelForce;
}

// The power handle takes effect powerDelay fast steps after it moved. A lowered handle
// is followed only down to notchBack, or to 0; between them the higher notch stays in
// effect.
void updatePowerNotchInEffect(DriveState& state, const VehicleParams& vehicle) {
  if (state.lineVoltageTarget <= 0 || !state.powerDelayPending)
    return;
  const int delay = effectiveDelay(vehicle.powerDelay);
  if (state.powerDelayTicks < delay)
    ++state.powerDelayTicks;
  if (state.powerDelayTicks < delay)
    return;
  // While a timed switch movie plays or a video switch is made the move waits, still
  // pending with its count complete, and takes effect at the first step that allows it.
  if (state.movieState != MovieState::kMainVideo && state.movieState != MovieState::kPositionSwitch)
    return;
  state.powerDelayPending = false;
  state.powerDelayTicks = 0;
  if (state.powerNotch >= state.activePowerNotch || state.powerNotch >= vehicle.notchBack ||
      state.powerNotch == 0)
    state.activePowerNotch = state.powerNotch;
}

void moveLineVoltage(DriveState& state) {
  const Fixed4 step = kLineVoltageStep;
  if (state.lineVoltage < state.lineVoltageTarget)
    state.lineVoltage = std::min(state.lineVoltage + step, state.lineVoltageTarget);
  else if (state.lineVoltage > state.lineVoltageTarget)
    state.lineVoltage = std::max(state.lineVoltage - step, state.lineVoltageTarget);
}

// The ammeter of the notch characteristic: 50 A per km/h/s of tractive acceleration.
void updateNotchAmmeter(DriveState& state, const VehicleParams& vehicle) {
  if (state.activeBrakeNotch < 0 || state.activePowerNotch >= 1) {
    const long double accel =
        quotientOrZero(state.wheelForceSnapshot.value() * 3.6L, vehicle.tons.value() * 1000);
    state.ammeterCurrent = clampToInt(roundHalfAway(accel * 50));
  } else {
    state.ammeterCurrent = 0;
  }
}

// "[Lamp_Fin]": shown from stage 1 on when the next stage needs a higher notch, or when
// the stage reached is the last one.
bool notchingComplete(const DriveState& state, const VehicleParams& vehicle) {
  const int stage = state.currentStage;
  if (stage < 1 || stage >= vehicle.currentPRowCount)
    return false;
  if (stage == vehicle.currentPRowCount - 1)
    return true;
  return currentPRowAt(vehicle, stage).minNotch != currentPRowAt(vehicle, stage + 1).minNotch;
}

// Automatic notching of the current-controlled model: within one tick the stage climbs
// while the current is below the limit and the notch permits, and the current follows
// the hyperbola of the stage reached.
void updateAutomaticNotching(DriveState& state, const VehicleParams& vehicle) {
  const long double v = state.speed < 0 ? -state.speed : state.speed;
  if (doorsAllowTraction(vehicle, state) && !state.doorsOpen && state.activePowerNotch >= 1) {
    for (int i = 0; i < vehicle.currentPRowCount; ++i) {
      if (state.currentStage < i && state.activePowerNotch >= currentPRowAt(vehicle, i).minNotch &&
          state.motorCurrent < vehicle.currentP.maxCurrent)
        ++state.currentStage;
      const CurrentPRow stage = currentPRowAt(vehicle, state.currentStage);
      if (v != stage.stageSpeed) {
        state.motorCurrent =
            clampToInt(roundHalfAway(finiteOrZero(stage.currentK / (v - stage.stageSpeed))));
      }
    }
  }
  state.lampFinVisible = notchingComplete(state, vehicle);
  if (state.activePowerNotch == 0) {
    state.currentStage = 0;
    state.motorCurrent = 0;
  }
  state.ammeterCurrent = state.motorCurrent;
}

}  // namespace

void addTractionForce(DriveContext& context) {
  if (!context.vehicle)
    return;
  DriveState& state = context.state;
  const VehicleParams& vehicle = *context.vehicle;
  if (tractionAllowed(state, vehicle)) {
    if (vehicle.engineType == EngineType::kElectric)
      addElectricForce(state, vehicle);
    else if (vehicle.engineType == EngineType::kDiesel)
      addDieselForce(context);
    applyReverser(state);
  }
  updatePowerNotchInEffect(state, vehicle);
  state.wheelForceSnapshot = state.wheelForce;
}

void updateMotorAndBrakeCurrents(DriveContext& context) {
  DriveState& state = context.state;
  moveLineVoltage(state);
  if (!context.vehicle)
    return;
  const VehicleParams& vehicle = *context.vehicle;
  if (vehicle.powerType == PowerType::kNotchCharacteristic)
    updateNotchAmmeter(state, vehicle);
  else if (vehicle.powerType == PowerType::kCurrentControlled)
    updateAutomaticNotching(state, vehicle);
  const int ticksPerSecond = context.texts ? context.texts->ticksPerSecond : 0;
  if (vehicle.elecBrakeType == ElecBrakeType::kTargetRamp)
    rampElectricBrakeCurrent(state, vehicle, ticksPerSecond);
  else if (vehicle.elecBrakeType == ElecBrakeType::kCurrentStages)
    stageElectricBrakeCurrent(state, vehicle);
}

}  // namespace kestro
