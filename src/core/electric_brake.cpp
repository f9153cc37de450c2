#include "core/electric_brake.h"

#include "core/finite_arithmetic.h"
#include "core/traction_conditions.h"
#include "core/traction_curves.h"
#include "data/rounding.h"

namespace kestro {
namespace {

// The electric brake cuts out below this current, A.
constexpr long double kCutOutCurrent = 100;
// A the target must exceed the present current by before the current rises.
constexpr long double kRiseMargin = 50;

void showOnAmmeter(DriveState& state) {
  if (state.elbCurrent > 0)
    state.ammeterCurrent = -clampToInt(roundHalfAway(state.elbCurrent));
}

}  // namespace

void rampElectricBrakeCurrent(DriveState& state, const VehicleParams& vehicle, int ticksPerSecond) {
  const int n = state.brakeStepCount;
  const int p = state.elbNotch;
  const long double up = quotientOrZero(vehicle.eBrakeUp, ticksPerSecond) * 3;
  const long double down = quotientOrZero(vehicle.eBrakeDown, ticksPerSecond) * 3;
  long double& current = state.elbCurrent;
  const bool service = p > -n;
  if (vehicle.brakeType2 >= 1) {
    const long double target = service ? quotientOrZero(vehicle.eBrakeCurr, n - 1) * (-p) : 0.0L;
    if (service && target > current + kRiseMargin && state.speed >= vehicle.loseElec)
      current += up;
    if ((service && target < current) || state.speed < vehicle.loseElec)
      current -= down;
  }
  if (current < 0)
    current = 0;
  // Released or in emergency the current falls by one step more: released (target 0) it
  // falls twice per tick; in emergency, which has no target, this is its only fall above
  // "[Lose_elec]".
  if (current > 0 && (p == 0 || p == -n)) {
    current -= down;
    if (current < 0)
      current = 0;
  }
  showOnAmmeter(state);
}

void stageElectricBrakeCurrent(DriveState& state, const VehicleParams& vehicle) {
  const int p = state.elbNotch;
  long double& current = state.elbCurrent;
  if (doorsAllowTraction(vehicle, state) && p < 0) {
    if (state.speed >= vehicle.loseElec || state.brakeStage != 0) {
      const long double v = state.speed < 0 ? -state.speed : state.speed;
      const int limit = brakeCurrentLimitAt(vehicle, -p);
      for (int i = 0; i < vehicle.currentBRowCount; ++i) {
        const CurrentBRow stage = currentBRowAt(vehicle, state.brakeStage);
        if (stage.brakeDivisor != 0)
          current = finiteOrZero((v - stage.brakeSpeed) / stage.brakeDivisor);
        if (limit == 0) {
          state.brakeStage = 0;
          current = 0;
        } else if (state.brakeStage < i && limit > current) {
          ++state.brakeStage;
        }
      }
    } else {
      current = 0;
    }
  }
  if (p == 0)
    state.brakeStage = 0;
  if (p == 0 || current < kCutOutCurrent)
    current = 0;
  // The electric brake and automatic notching never run together.
  if (state.brakeStage >= 1)
    state.currentStage = 0;
  showOnAmmeter(state);
}

}  // namespace kestro
