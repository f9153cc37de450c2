#pragma once

#include "core/drive_context.h"

namespace kestro {

// Running sounds: brakes, air, trackside, motors and engines, horn and buzzer.

// Tick: brake squeal.
void playBrakeSqueal(DriveContext& context);

// Tick: brake handle sounds, emergency-brake sound and air sounds.
void playBrakeHandleAndAirSounds(DriveContext& context);

// Tick: tunnel attenuation, trackside sounds and switch sounds.
void playTracksideAndSwitchSounds(DriveContext& context);

// Tick: announcements and Doppler sources.
void playAnnouncementsAndDoppler(DriveContext& context);

// Tick: running sounds by speed, motor, engine and transmission sounds.
void updateRunningSounds(DriveContext& context);

// Tick: horn and buzzer keys.
void handleHornAndBuzzerKeys(DriveContext& context);

}  // namespace kestro
