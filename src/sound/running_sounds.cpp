#include "sound/running_sounds.h"

namespace kestro {

void playBrakeSqueal(DriveContext& /*context*/) {}

void playBrakeHandleAndAirSounds(DriveContext& /*context*/) {}

void playTracksideAndSwitchSounds(DriveContext& /*context*/) {}

void playAnnouncementsAndDoppler(DriveContext& /*context*/) {}

void updateRunningSounds(DriveContext& /*context*/) {}

void handleHornAndBuzzerKeys(DriveContext& /*context*/) {}

}  // namespace kestro
