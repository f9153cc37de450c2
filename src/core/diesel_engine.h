#pragma once

#include <string_view>

#include "core/drive_context.h"

namespace kestro {

// Diesel engine and transmission of a diesel railcar.

// Fast step, inside the traction step once its common conditions hold: the tractive
// force of the engaged gear's curve, scaled by the throttle notch, added to wheelForce.
void addDieselForce(DriveContext& context);

// Fast step: engine speed, for a diesel railcar only.
void updateDieselEngineSpeed(DriveContext& context);

// Tick: automatic gear selection and the one-second shifts of the transmission.
void changeGearAutomatically(DriveContext& context);

// Tick: the stall, and starting and stopping the engine with the engine switch.
void startOrStopEngine(DriveContext& context);

// The information line while the driver applies power to a stalled engine at standstill.
inline constexpr std::string_view kStallMessage =
    "0エンストしました。変速レバーを変速段に入れてエンジンを再始動してください。";
// Power applied, engine stopped, speed rounding to 0 km/h.
bool stallMessageShown(const DriveState& state);

}  // namespace kestro
