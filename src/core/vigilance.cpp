// The vigilance device: a driver who neither moves a handle nor presses a key for 60 s of
// running is warned by a buzzer and 5 s later braked in emergency. Counts in ticks; the
// driver's keys and handles reset the count (EBreset).
#include "core/safety_demand.h"
#include "core/signals_ats.h"
#include "core/sound_cues.h"
#include "data/vehicle_params.h"

namespace kestro {
namespace {

constexpr int kWarningTicks = 601;
constexpr int kBrakeTicks = 651;

}  // namespace

void updateVigilanceDevice(DriveContext& context) {
  if (!context.vehicle || context.vehicle->ebDevice != 1)
    return;
  DriveState& s = context.state;
  // Running without resistances or at the recorded speed is not driving.
  if (s.resistanceOff || s.recordedSpeedMode)
    s.vigilanceOff = true;
  if (s.vigilanceOff)
    return;
  const int buzzer = context.vehicle->soundEBring;
  if (s.speed > 1)
    s.vigilanceTicks += 1;
  if (s.vigilanceTicks >= kWarningTicks) {
    if (!isPlaying(context.sound, buzzer))
      playFromStart(context.sound, buzzer);
    s.vigilanceLamp = true;
  }
  if (s.vigilanceTicks >= kBrakeTicks) {
    stopSound(context.sound, buzzer);
    s.vigilanceTicks = 0;
    demandEmergencyBrake(context);
  }
}

}  // namespace kestro
