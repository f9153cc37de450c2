/*
 * Translates the window's buttons into keyboard characters and leaves the action to
 * characterAction, while the lamps are worked out afresh from the drive state on each call.
 */
#include "controls/easy_cab.h"

#include "controls/keyboard.h"

namespace kestro {

char easyCabCharacter(const DriveState& state, EasyCabButton button) {
  switch (button) {
    case EasyCabButton::kBrake:
      return '2';
    case EasyCabButton::kNeutral:
      return '5';
    case EasyCabButton::kPower:
      return '8';
    case EasyCabButton::kDoors:
      return '7';
    case EasyCabButton::kAnnouncement:
      return '1';
    case EasyCabButton::kRewind:
      return '-';
    case EasyCabButton::kReverser:
      if (state.reverser == 1)
        return 'b';
      if (state.reverser == -1)
        return 'f';
      return 0;
  }
  // Reached only by a value that is none of the enumerators; easyCabClick ignores the 0.
  return 0;
}

void easyCabClick(DriveContext& context, EasyCabButton button) {
  if (const char character = easyCabCharacter(context.state, button); character != 0)
    characterAction(context, character);
}

EasyCabLamps easyCabLamps(const DriveState& state) {
  EasyCabLamps lamps;
  // Brake positions are negative: at brakeNotch -3 the test holds for k = 1 to 3, which lights
  // elements 0 to 2.
  for (int k = 1; k <= EasyCabLamps::kBrakeLamps; ++k)
    lamps.brake[static_cast<std::size_t>(k - 1)] = state.brakeNotch <= -k;
  lamps.neutral = state.powerNotch == 0 && state.brakeNotch == 0;
  for (int k = 1; k <= EasyCabLamps::kPowerLamps; ++k)
    lamps.power[static_cast<std::size_t>(k - 1)] = state.powerNotch >= k;
  // The command is tested first, so the closing text shows only while doorsOpen is still set after
  // doorCommand has gone off.
  if (state.doorCommand)
    lamps.status = "ドアが開いています";
  else if (state.doorsOpen)
    lamps.status = "ドアを閉めています";
  return lamps;
}

}  // namespace kestro
