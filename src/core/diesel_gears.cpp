// The transmission of a diesel railcar: automatic gear selection and the shifts.
#include <algorithm>
#include <cmath>

#include "core/diesel_engine.h"
#include "core/diesel_tables.h"
#include "core/traction_conditions.h"
#include "data/vehicle_params.h"

namespace kestro {
namespace {

constexpr int kShiftTicks = 10;  // a shift takes one second
// km/h below which an automatic transmission drops straight back to first gear.
constexpr long double kFirstGearSpeed = 10;

// Up a gear above its speed3, down below its speed1, within the gears of the table:
// 1 .. engineRowCount - 1 (row 0 is neutral).
void selectGear(DriveState& state, const VehicleParams& vehicle) {
  const long double v = std::fabs(state.speed);
  const int rowCount = vehicle.engineRowCount;
  for (int i = 0; i < rowCount; ++i) {
    const EngineRow row = engineRowFor(vehicle, i);
    if (i == state.transmissionState && state.engagedGear < rowCount - 1 && v > row.speed3)
      ++state.transmissionState;
    if (i == state.transmissionState && v < row.speed1)
      --state.transmissionState;
  }
  state.transmissionState = std::clamp(state.transmissionState, 1, std::max(1, rowCount - 1));
  if (state.engagedGear >= 1 && state.speed < kFirstGearSpeed)
    state.engagedGear = 1;
}

void startShift(DriveState& state, const VehicleParams& vehicle) {
  if (!doorsAllowTraction(vehicle, state) || state.gearShiftState != 0 || state.gearShiftTicks != 0)
    return;
  if (state.engineState == 1 && state.activePowerNotch >= 1 &&
      state.engagedGear != state.transmissionState && !state.safetyEmergency) {
    state.gearShiftState = 1;
    state.handleTextsStale = true;
  } else if (state.engagedGear != 0 && state.activePowerNotch == 0) {
    // Power shut off: neutral at once, the shift completing a second later.
    state.engagedGear = 0;
    state.gearShiftState = 2;
    state.handleTextsStale = true;
  }
}

void runShift(DriveState& state, const VehicleParams& vehicle) {
  if (state.gearShiftState == 0)
    return;
  if (++state.gearShiftTicks < kShiftTicks)
    return;
  state.gearShiftTicks = 0;
  if (doorsAllowTraction(vehicle, state) && state.gearShiftState == 1 && !state.safetyEmergency &&
      state.transmissionState >= 1)
    state.engagedGear = state.transmissionState;
  if (state.gearShiftState == 2)
    state.engagedGear = 0;
  state.gearLampFrame = state.engagedGear;
  state.gearShiftState = 0;
  state.handleTextsStale = true;
}

}  // namespace

void changeGearAutomatically(DriveContext& context) {
  if (!context.vehicle || context.vehicle->engineType != EngineType::kDiesel)
    return;
  DriveState& state = context.state;
  const VehicleParams& vehicle = *context.vehicle;
  if (vehicle.gearType == GearType::kAutomatic && state.gearShiftState == 0)
    selectGear(state, vehicle);
  startShift(state, vehicle);
  runShift(state, vehicle);
}

}  // namespace kestro
