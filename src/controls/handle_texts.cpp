/*
 * Translates the handle positions in the drive state into the words the labels name, stored back
 * in the same state, with a number beside the word where one is needed. Each chooser writes only
 * when one of its cases fits, so the word from an earlier call can stay. The handles themselves
 * are never moved here.
 */
#include "controls/handle_texts.h"

#include <cstddef>

#include "controls/handle_data.h"

namespace kestro {
namespace {

// Later rules override earlier ones; positions none of them names keep the word they had.
void chooseBrakeWord(DriveState& s, const VehicleParams& v) {
  const int b = s.brakeNotch;
  const int steps = s.brakeStepCount;
  if (b == -steps)
    s.brakeWord = BrakeWord::kEmergency;
  if (b == 0)
    s.brakeWord = BrakeWord::kRelease;
  // Any code above the automatic brake's shows numbered steps.
  if (codeValue(v.brakeType) > 0 && b > -steps && b < 0 && !s.holdBrake) {
    // With 8 steps, position -3 gives step 3, while -8 keeps the emergency word set above.
    s.brakeWord = BrakeWord::kStep;
    s.brakeWordStep = -b;
  }
  // Placed after the release and step rules so that an engaged hold replaces either word.
  if (s.holdBrake)
    s.brakeWord = BrakeWord::kHold2;
  // With a step count of 4, -4 keeps the emergency word and -3 to -1 take the names below.
  if (v.brakeType == BrakeType::kAutomaticAir) {
    // The automatic air brake's positions carry names.
    if (b == -3)
      s.brakeWord = BrakeWord::kApply;
    else if (b == -2)
      s.brakeWord = BrakeWord::kHold;
    else if (b == -1)
      s.brakeWord = BrakeWord::kMaintain;
  }
}

void choosePowerWord(DriveState& s, const VehicleParams& v) {
  const int p = s.powerNotch;
  // Tested first, so an engaged control hides even the off position.
  if (s.constantSpeed) {
    s.powerWord = PowerWord::kConstant;
  } else if (p == 0) {
    s.powerWord = PowerWord::kOff;
  } else if (p > 0 && p <= v.powerNotchCount && powerModeRow(v, s.powerMode)) {
    s.powerWord = PowerWord::kNotch;
    s.powerWordMode = s.powerMode;
    // Counts from 1 inside the mode: if its first row is 5, notch 6 is shown as 1, matching the
    // notch powerStepUp enters the mode at.
    s.powerWordNotch = p - modeFirstRow(v, s.powerMode);
  }
}

void chooseReverserWord(DriveState& s) {
  switch (s.reverser) {
    case 1:
      s.reverserWord = ReverserWord::kForward;
      break;
    case -1:
      s.reverserWord = ReverserWord::kReverse;
      break;
    case 0:
      s.reverserWord = ReverserWord::kNeutral;
      break;
    default:
      break;
  }
}

}  // namespace

void updateHandleTexts(DriveContext& context) {
  DriveState& s = context.state;
  const VehicleParams& v = vehicleOf(context);
  chooseBrakeWord(s, v);
  choosePowerWord(s, v);
  chooseReverserWord(s);
}

void updateModeText(DriveContext& context) {
  DriveState& s = context.state;
  const VehicleParams& v = vehicleOf(context);
  if (v.engineType == EngineType::kDiesel) {
    // The lever's positions past the direct gears name nothing.
    if (s.transmissionState >= 0 && s.transmissionState <= 5) {
      s.modeWord = ModeWord::kGearLever;
      s.modeWordValue = s.transmissionState;
    }
  } else if (powerModeRow(v, s.powerMode)) {
    s.modeWord = ModeWord::kPowerMode;
    s.modeWordValue = s.powerMode;
  }
}

}  // namespace kestro
