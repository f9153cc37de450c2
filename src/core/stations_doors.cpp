#include "core/stations_doors.h"

namespace kestro {

void completeDoorClosing(DriveContext& /*context*/) {}

void announceOverrun(DriveContext& /*context*/) {}

void runStationLogic(DriveContext& /*context*/) {}

void soundStationApproachAlarm(DriveContext& /*context*/) {}

void closeDoorsAboveWalkingSpeed(DriveContext& /*context*/) {}

}  // namespace kestro
