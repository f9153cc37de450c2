#include "core/diesel_engine.h"

#include <algorithm>
#include <cmath>

#include "core/diesel_tables.h"
#include "core/finite_arithmetic.h"
#include "data/rounding.h"
#include "data/vehicle_params.h"
#include "platform/sound_channels.h"

namespace kestro {
namespace {

// Engine speeds in the vehicle's scale: idle, and the cap of free revving in neutral.
constexpr long double kIdleRpm = 30;
constexpr long double kNeutralRpmCap = 95;
constexpr long double kNeutralTargetRpm = 100;
// kgf to N.
constexpr long double kGravity = 9.8L;
// Ticks the engine switch must be held to start or stop the engine, and the tick of the
// stop sound while stopping.
constexpr int kSwitchHoldTicks = 50;
constexpr int kStopSoundTick = 40;

bool isDiesel(const DriveContext& context) {
  return context.vehicle && context.vehicle->engineType == EngineType::kDiesel;
}

void playFromStart(SoundChannels* sound, int channel) {
  if (!sound || channel < 0 || channel >= SoundChannels::kChannelCount || !sound->hasSound(channel))
    return;
  sound->stop(channel);
  sound->rewind(channel);
  sound->play(channel, false);
}

// The engine follows the gear's target speed in steps of 0.6 while more than 5 away and
// of 0.03 while more than 1 away.
long double approach(long double rpm, long double target) {
  if (rpm < target - 5)
    return rpm + 0.6L;
  if (rpm > target + 5)
    return rpm - 0.6L;
  if (rpm < target - 1)
    return rpm + 0.03L;
  if (rpm > target + 1)
    return rpm - 0.03L;
  return rpm;
}

// Stall: power in the top gear at standstill stops the engine.
void stallInTopGear(DriveContext& context) {
  DriveState& state = context.state;
  const VehicleParams& vehicle = *context.vehicle;
  if (state.engineState == 1 && state.reverser != 0 &&
      state.engagedGear == state.transmissionState &&
      state.engagedGear == vehicle.engineRowCount - 1 && state.activePowerNotch >= 1 &&
      std::fabs(state.speed) < 0.5L) {
    state.engineState = 0;
    state.activePowerNotch = 0;
    playFromStart(context.sound, vehicle.engineSounds.engineStopSound);
  }
}

// The start switch (f2KeyState 1) cranks the engine; held for 5 s it runs, released
// earlier the start fails.
void runStartSwitch(DriveContext& context) {
  DriveState& state = context.state;
  const EngineSounds& sounds = context.vehicle->engineSounds;
  const int held = state.engineSwitchTicks;
  if (state.engineState == 0 && state.f2KeyState == 1 && held == 1) {
    playFromStart(context.sound, sounds.engineStartSound);
    state.engineState = -1;
  }
  if (state.engineState == -1 && state.f2KeyState == 1 && held == kSwitchHoldTicks)
    state.engineState = 1;
  if (state.engineState == -1 && state.f2KeyState == 0 && held >= 1 && held < kSwitchHoldTicks) {
    playFromStart(context.sound, sounds.engineStopSound);
    state.engineState = 0;
    state.engineSwitchTicks = 0;
  }
}

// The stop switch (f2KeyState 2) with the power handle at 0 stops the engine after 5 s;
// released earlier the engine keeps running.
void runStopSwitch(DriveContext& context) {
  DriveState& state = context.state;
  const int held = state.engineSwitchTicks;
  if (state.engineState == 1 && state.f2KeyState == 2 && held == 1 && state.powerNotch == 0)
    state.engineState = -2;
  if (state.engineState == -2 && state.f2KeyState == 2) {
    if (held == kStopSoundTick)
      playFromStart(context.sound, context.vehicle->engineSounds.engineStopSound);
    if (held == kSwitchHoldTicks) {
      state.engineState = 0;
      state.engineSwitchTicks = 0;
    }
  }
  if (state.engineState == -2 && state.f2KeyState == 0 && held >= 1 && held < kSwitchHoldTicks) {
    state.engineState = 1;
    state.engineSwitchTicks = 0;
  }
}

}  // namespace

void addDieselForce(DriveContext& context) {
  if (!isDiesel(context))
    return;
  DriveState& state = context.state;
  const VehicleParams& vehicle = *context.vehicle;
  // No tractive effort while a shift runs.
  if (state.gearShiftState != 0 || state.activePowerNotch <= 0)
    return;
  const long double v = std::fabs(state.speed);
  const EngineRow row = engineRowFor(vehicle, state.engagedGear);
  const int k = state.activePowerNotch;
  long double effort = 0;  // kgf
  int notchFactor = k;
  if (v < row.speed2) {
    // The speed points span in long double: two ints of a table far apart overflow int.
    effort = quotientOrZero(std::fabs(v - row.speed1) * (row.effort2 - row.effort1),
                            static_cast<long double>(row.speed2) - row.speed1) +
             row.effort1;
    // Below "[PowerJerk]" the throttle gives at most notch 2.
    if (state.speed < vehicle.powerJerk)
      notchFactor = std::min(k, 2);
  } else if (v < row.speed3) {
    effort = quotientOrZero(std::fabs(v - row.speed2) * (row.effort3 - row.effort2),
                            static_cast<long double>(row.speed3) - row.speed2) +
             row.effort2;
  } else {
    return;
  }
  const long double force =
      quotientOrZero(effort * kGravity, vehicle.powerNotchCount) * notchFactor;
  state.wheelForce += fixedOrZero(force);
}

void updateDieselEngineSpeed(DriveContext& context) {
  if (!isDiesel(context))
    return;
  DriveState& state = context.state;
  const VehicleParams& vehicle = *context.vehicle;
  const long double v = std::fabs(state.speed);
  const bool powered = state.activePowerNotch != 0 && state.gearShiftState == 0;
  long double& rpm = state.engineRpm;
  if (state.engagedGear > 0) {
    const EngineRate rate = engineRateFor(vehicle, state.engagedGear);
    state.engineTargetRpm = v * rate.rateSlope + rate.rateBase;
    if (!powered) {
      if (rpm > kIdleRpm)
        rpm -= 1;
    } else if (state.engagedGear == vehicle.engineRowCount) {
      rpm = state.engineTargetRpm;
    } else {
      rpm = approach(rpm, state.engineTargetRpm);
    }
  } else if (state.engagedGear == 0 && vehicle.gearType == GearType::kDriverSelected) {
    // Free revving in neutral.
    state.engineTargetRpm = kNeutralTargetRpm;
    if (!powered) {
      if (rpm > kIdleRpm)
        rpm -= 1;
    } else if (rpm < kNeutralRpmCap) {
      rpm = std::min(rpm + 0.5L, kNeutralRpmCap);
    }
  }
  if (state.engineState == 0) {
    if (rpm > 0)
      rpm -= 3;
  } else if (rpm < kIdleRpm) {
    rpm += 3;
  }
  if (rpm < 0)
    rpm = 0;
}

void startOrStopEngine(DriveContext& context) {
  if (!isDiesel(context))
    return;
  DriveState& state = context.state;
  stallInTopGear(context);
  // The switch tests see the count before this tick's increase: the first tick with the
  // switch held sees 0, the second 1.
  runStartSwitch(context);
  runStopSwitch(context);
  if (state.f2KeyState == 0)
    state.engineSwitchTicks = 0;
  else if (state.f2KeyState == 1 || state.f2KeyState == 2)
    ++state.engineSwitchTicks;
}

bool stallMessageShown(const DriveState& state) {
  return state.powerNotch > 0 && state.engineState == 0 && roundEven(state.speed) == 0;
}

}  // namespace kestro
