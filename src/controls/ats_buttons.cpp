#include "controls/ats_buttons.h"

#include <cmath>

#include "controls/channel_play.h"
#include "controls/handle_data.h"
#include "data/rounding.h"
#include "data/sentinels.h"

namespace kestro {
namespace {

// km/h below which the train counts as standing for the reset button.
constexpr long double kStandstill = 0.1L;

}  // namespace

void safetyReset(DriveContext& context) {
  DriveState& s = context.state;
  if (s.brakeNotch != -s.brakeStepCount || std::fabs(s.speed) >= kStandstill)
    return;
  // The brake in effect follows the handle again, which stands at emergency.
  if (s.safetyEmergency || s.safetyServiceBrake)
    raiseBrakePending(s);
  s.safetyEmergency = false;
  s.safetyServiceBrake = false;
  stopChannel(context.sound, vehicleOf(context).soundAts1);
  s.atsConfirmed = true;
  s.atsAlarm = false;
  s.atsAlarmTicks = 0;
  s.atsConfirmedAtSignal = false;
  s.atsNormalLamp = true;
  s.atsAlarmLamp = false;
}

bool atsConfirm(DriveContext& context) {
  DriveState& s = context.state;
  const VehicleParams& v = vehicleOf(context);
  if (v.atsType != AtsType::kAtsS)
    return true;
  SoundChannels* sound = context.sound;
  const bool chime = channelPlaying(sound, v.soundAts2);
  // At a stop signal the chime gives way to the confirmation sound only at a standstill.
  if (chime && (s.atsTargetSpeed != Sentinel::kStopExpected || roundEven(s.speed) == 0)) {
    stopChannel(sound, v.soundAts2);
    restartOnce(sound, v.soundAts3);
  }
  if (s.atsConfirmed) {
    s.atsConfirmed = false;
    s.atsAlarm = false;
  }
  if (s.atsAlarm && s.brakeNotch < 0 && !s.safetyEmergency) {
    if (v.brakeType == BrakeType::kAutomaticAir && s.brakeNotch == -1)
      return false;
    s.atsAlarm = false;
    s.atsConfirmed = true;
    s.atsAlarmTicks = 0;
    s.atsConfirmedAtSignal = true;
  }
  return true;
}

}  // namespace kestro
