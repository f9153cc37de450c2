#pragma once

#include "core/drive_context.h"

namespace kestro {

// The driver's reverser, power handle and brake handle. Every input path ends in these
// step operations followed by masconupdate. A move changes only the handles and raises
// the pending flags; the fast step copies the handles into the commands in effect after
// the vehicle's delays. Without a vehicle the handles have no notches and no hold.

// reverser := direction (1, 0, -1) while the train stands or crawls (|speed| <= 1 km/h);
// then masconupdate.
void setReverser(DriveContext& context, int direction);

// One-handle lever one step toward power: releases the brake by one position (landing in
// hold from B1 when the vehicle has one), or raises power by one notch.
void notchUp(DriveContext& context);
// One-handle lever one step toward the brake: lowers power by one notch (always with
// lowerPowerWhileBraking, else only while the brake is released), or applies the brake
// by one service position; the emergency position is reached only by emergency().
void notchDown(DriveContext& context, bool lowerPowerWhileBraking);

// Two-handle power handle by one notch; the brake handle is not looked at.
void powerUp(DriveContext& context);
void powerDown(DriveContext& context);
// Two-handle brake handle by one position.
void brakeRelease(DriveContext& context);
void brakeApply(DriveContext& context);

// Brake to the emergency position; withPower also shuts off power.
void emergency(DriveContext& context, bool withPower);
// Power 0 and brake released.
void allOff(DriveContext& context);

// The next power mode, wrapping, while the power handle is at 0; then masconupdate.
void nextPowerMode(DriveContext& context);
// The transmission lever of a diesel railcar with driver-selected gears; then masconupdate.
void setTransmission(DriveContext& context, int lever);
// Constant-speed control at full power above 15 km/h, on vehicles whose constant-speed
// notch is 1.
void engageConstSpeed(DriveContext& context);

// Recomputes everything derived from the handles: panel indicators, constant speed,
// the handle texts and the departure call-out.
void masconupdate(DriveContext& context);

// masconupdate once a rule of the tick has marked the handle texts stale (a gear shift
// of the diesel transmission).
void refreshStaleHandleTexts(DriveContext& context);

// The sounds of the handle moves since the commands last took effect, compared with the
// positions still in effect.
void playHandleSounds(DriveContext& context);

// The driver's acknowledgement of the vigilance device, refused while a safety device
// holds the emergency brake.
void EBreset(DriveContext& context);

}  // namespace kestro
