#pragma once

#include "core/drive_context.h"

namespace kestro {

// Stations, doors and stopping.

// The door toggle of the driver's door keys, the station logic and the moving-train
// guard: opens closed doors at a standstill, closes open ones.
void Door_operate(DriveContext& context);

// Tick: completion of door closing and departure.
void completeDoorClosing(DriveContext& context);

// Tick: over-run announcement.
void announceOverrun(DriveContext& context);

// The train is inside the window of station i (0 <= i < the line's stations), which is
// not a pass: on first entry the stop board shows it and the door roll is drawn; the
// station becomes the present one and the last arrived at.
void enterStationWindow(DriveContext& context, int i);

// Tick: station texts, stop, doors, timetable, departure and end of the line.
void runStationLogic(DriveContext& context);

// Tick: station approach alarm.
void soundStationApproachAlarm(DriveContext& context);

// Tick: doors are commanded closed when the train runs faster than 5 km/h either way while
// they are open.
void closeDoorsAboveWalkingSpeed(DriveContext& context);

}  // namespace kestro
