// The character keys, tested row by row in a fixed order: one character triggers every
// row whose key and condition match.
#include "controls/keyboard.h"

#include <cmath>

#include "controls/announcement_keys.h"
#include "controls/ats_buttons.h"
#include "controls/channel_play.h"
#include "controls/door_key.h"
#include "controls/handle_data.h"
#include "controls/handle_model.h"
#include "controls/handle_texts.h"
#include "controls/vigilance_reset.h"

namespace kestro {
namespace {

// km/h up to which the reverser may be thrown.
constexpr long double kReverserSpeed = 1;

bool handleKeys(DriveContext& context, char key) {
  const VehicleParams& v = vehicleOf(context);
  const bool standing = std::fabs(context.state.speed) <= kReverserSpeed;
  const bool oneHandle = v.handleType == HandleType::kCombined;
  const bool twoHandle = v.handleType == HandleType::kSeparate;
  bool handled = true;
  if (key == 'f' && standing)
    setReverser(context, 1);
  else if (key == 'b' && standing)
    setReverser(context, -1);
  else if (key == 'n' && standing)
    setReverser(context, 0);
  else if (key == 'z' && oneHandle)
    notchUp(context);
  else if (key == 'a' && oneHandle)
    notchDown(context, true);
  else if (key == 'q' && oneHandle)
    emergency(context, true);
  else if (key == 'z' && twoHandle)
    powerUp(context);
  else if (key == 'a' && twoHandle)
    powerDown(context);
  else if (key == ',' && twoHandle)
    brakeRelease(context);
  else if (key == '.' && twoHandle)
    brakeApply(context);
  else if (key == '/' && twoHandle)
    emergency(context, false);
  else if (key == '8')
    notchUp(context);
  else if (key == '2')
    notchDown(context, false);
  else if (key == '5')
    allOff(context);
  else if (key == '0')
    emergency(context, true);
  else
    handled = false;
  return handled;
}

void hornKeys(DriveContext& context, char key) {
  const VehicleParams& v = vehicleOf(context);
  DriveState& s = context.state;
  if (key == '3') {
    // A vehicle with a horn sequence plays it from the tick while the key is held.
    if (hasHornSequence(v))
      s.hornKeyHeld = true;
    else
      restartOnce(context.sound, v.soundHorn);
  } else if (key == '6') {
    restartOnce(context.sound, v.soundHorn2);
  } else if (key == '4') {
    s.buzzerKeyHeld = true;
  }
}

void modeKeys(DriveContext& context, char key) {
  const VehicleParams& v = vehicleOf(context);
  if ((key == '9' || key == 'w') && context.state.powerNotch == 0)
    nextPowerMode(context);
  if (key == 't')
    engageConstSpeed(context);
  // The gear lever of a diesel railcar whose gears the driver selects.
  if (v.engineType == EngineType::kDiesel && v.gearType == GearType::kDriverSelected) {
    if (key == 'w')
      setTransmission(context, 2);
    else if (key == 's')
      setTransmission(context, 0);
    else if (key == 'x')
      setTransmission(context, 1);
  }
}

}  // namespace

void AsciiDown(DriveContext& context, char key) {
  if (context.state.numpadSwapped) {
    if (key == '2')
      key = '8';
    else if (key == '8')
      key = '2';
  }
  characterAction(context, key);
}

void characterAction(DriveContext& context, char key) {
  acknowledgeVigilance(context);
  handleKeys(context, key);
  masconupdate(context);
  hornKeys(context, key);
  if (key == 'd' || key == '7')
    doorKey(context);
  if (key == 'r')
    safetyReset(context);
  if (key == ' ' && !atsConfirm(context))
    return;  // the alarm stays ringing and the handles make no sound
  if (key == 'c' || key == '1')
    nextAnnouncement(context);
  if (key == '-')
    previousAnnouncement(context);
  modeKeys(context, key);
  updateModeText(context);
  playHandleSounds(context);
}

char WheelD(const DriveContext& /*context*/) {
  return '8';
}

char WheelU(const DriveContext& context) {
  const DriveState& s = context.state;
  return s.brakeNotch == 1 - s.brakeStepCount ? '0' : '2';
}

}  // namespace kestro
