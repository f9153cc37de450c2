// ATS-S. The bell is "[Sound_Ats1]", the confirmation chime "[Sound_Ats2]".
#include <cstdint>

#include "core/ats_devices.h"
#include "core/safety_demand.h"
#include "core/sound_cues.h"
#include "data/sentinels.h"
#include "data/vehicle_params.h"

namespace kestro {

void runAtsS(DriveContext& context) {
  DriveState& s = context.state;
  const VehicleParams& vehicle = *context.vehicle;
  SoundChannels* sound = context.sound;

  const bool handleInEmergency = s.brakeNotch <= -s.brakeStepCount;
  if (!handleInEmergency) {
    const bool overCheckedSpeed =
        vehicle.atsAlert == 1 && static_cast<long double>(s.atsTargetSpeed) < s.speed;
    const bool stopExpected = vehicle.atsAlert == 0 &&
                              s.atsTargetSpeed == Sentinel::kStopExpected &&
                              !s.atsConfirmedAtSignal;
    const bool stopBeacon = vehicle.atsAlert == 0 && s.atsTargetSpeed == 0;
    if (overCheckedSpeed || stopExpected || stopBeacon) {
      s.atsAlarm = true;
      s.atsConfirmed = false;
    }
  }

  if (s.atsAlarm) {
    if (!isPlaying(sound, vehicle.soundAts1)) {
      stopSound(sound, vehicle.soundAts2);
      playFromStart(sound, vehicle.soundAts1, true);
      s.atsNormalLamp = false;
      s.atsAlarmLamp = true;
    }
    // A stop beacon brakes at once whether or not the bell is already ringing.
    if (s.atsTargetSpeed == 0)
      demandEmergencyBrake(context);
  }

  if (s.atsConfirmed && !isPlaying(sound, vehicle.soundAts2)) {
    stopSound(sound, vehicle.soundAts1);
    playFromStart(sound, vehicle.soundAts2, vehicle.atsCnt == 0);
    s.atsConfirmed = false;
    s.atsNormalLamp = true;
    s.atsAlarmLamp = false;
  }

  if (s.atsAlarm) {
    s.atsAlarmTicks += 1;
    // The confirmation time in ticks of 100 ms; the brake applies on the tick after it.
    if (std::int64_t{s.atsAlarmTicks} > std::int64_t{10} * vehicle.atsTime) {
      s.activePowerNotch = 0;
      s.atsAlarmTicks = 0;
      demandEmergencyBrake(context);
    }
  }
}

}  // namespace kestro
