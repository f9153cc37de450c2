/*
 * Works out four panel lamps from the drive state and the vehicle, storing nothing, so the calls
 * may come in any order. The power, regeneration and electric lamps first ask whether the doors
 * allow traction; the air brake lamp does not.
 */
#include "view/panel_lamps.h"

#include "core/traction_conditions.h"
#include "core/traction_curves.h"

namespace kestro {
namespace {

// Brake notches count downwards from 0. With a brakeStepCount of 8, -1 to -7 are service positions
// and -8 is not.
bool inServicePosition(const DriveState& s, int notch) {
  return notch < 0 && notch > -s.brakeStepCount;
}

}  // namespace

bool powerLampLit(const DriveState& state, const VehicleParams& vehicle) {
  return doorsAllowTraction(vehicle, state) && state.activePowerNotch >= 1;
}

bool regenerationLampLit(const DriveState& s, const VehicleParams& vehicle) {
  if (!doorsAllowTraction(vehicle, s))
    return false;
  if (s.holdBrake && s.resistanceForce > 0 && s.elbCurrent > 0)
    return true;
  if (inServicePosition(s, s.activeBrakeNotch) && s.elbCurrent > 0)
    return true;
  // While the power delay runs the notch in effect is still 0: there is no row to read.
  return s.powerNotch >= 1 && s.activePowerNotch >= 1 && s.wheelForce < 0 &&
         notchRowFor(vehicle, s.activePowerNotch).startAccel < 0;
}

bool electricLampLit(const DriveState& s, const VehicleParams& vehicle) {
  if (!doorsAllowTraction(vehicle, s))
    return false;
  // Under power the notch alone lights the lamp; elbCurrent matters only under braking.
  if (s.activePowerNotch >= 1)
    return true;
  if (s.activeBrakeNotch == 0 || s.brakeNotch == -s.brakeStepCount)
    return false;
  return s.elbCurrent > 0;
}

bool airBrakeLampLit(const DriveState& s) {
  return inServicePosition(s, s.activeBrakeNotch);
}

}  // namespace kestro
