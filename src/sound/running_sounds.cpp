/*
 * Chooses the sound sub-steps of a tick by what the drive has. The vehicle is checked here because
 * playRunningNoise and playMotorSounds dereference it unchecked; other engine types than electric
 * and diesel get the running noise alone.
 */
#include "sound/running_sounds.h"

#include "data/vehicle_params.h"
#include "sound/running_sound_rules.h"

namespace kestro {

void playAnnouncementsAndDoppler(DriveContext& context) {
  if (!context.line)
    return;
  playAnnouncements(context);
  playDopplerSources(context);
}

void updateRunningSounds(DriveContext& context) {
  if (!context.vehicle)
    return;
  playRunningNoise(context);
  if (context.vehicle->engineType == EngineType::kElectric) {
    playMotorSounds(context);
  } else if (context.vehicle->engineType == EngineType::kDiesel) {
    playEngineSounds(context);
    playTransmissionSounds(context);
  }
}

}  // namespace kestro
