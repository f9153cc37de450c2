#include "controls/handle_texts.h"

#include <array>
#include <cstddef>
#include <string>

#include "controls/handle_data.h"
#include "data/display_texts.h"

namespace kestro {
namespace {

const DisplayTexts& textsOf(const DriveContext& context) {
  static const DisplayTexts none{};
  return context.texts ? *context.texts : none;
}

const PowerMode* powerModeRow(const VehicleParams& vehicle, int mode) {
  if (mode < 0 || static_cast<std::size_t>(mode) >= vehicle.powerModes.size())
    return nullptr;
  return &vehicle.powerModes[static_cast<std::size_t>(mode)];
}

std::string brakeText(const DriveContext& context) {
  const DriveState& s = context.state;
  const DisplayTexts& t = textsOf(context);
  const VehicleParams& v = vehicleOf(context);
  const int b = s.brakeNotch;
  const int steps = s.brakeStepCount;
  // Positions the rules below do not name keep the text they had.
  std::string text = s.brakeText;
  if (b == -steps)
    text = t.textEb;
  if (b == 0)
    text = t.textBrakeRelease;
  // Any code above the automatic brake's shows numbered steps.
  if (codeValue(v.brakeType) > 0 && b > -steps && b < 0 && !s.holdBrake)
    text = "B" + std::to_string(-b);
  if (s.holdBrake)
    text = t.textHold2;
  if (v.brakeType == BrakeType::kAutomaticAir) {
    // The automatic air brake's positions carry names.
    if (b == -3)
      text = t.textApply;
    else if (b == -2)
      text = t.textHold;
    else if (b == -1)
      text = t.textMaintain;
  }
  return text;
}

std::string powerText(const DriveContext& context) {
  const DriveState& s = context.state;
  const VehicleParams& v = vehicleOf(context);
  const int p = s.powerNotch;
  if (s.constantSpeed)
    return textsOf(context).textConst;
  if (p == 0)
    return textsOf(context).textPowerOff;
  const PowerMode* mode = powerModeRow(v, s.powerMode);
  if (p > 0 && p <= v.powerNotchCount && mode)
    return mode->notchPrefix + std::to_string(p - modeFirstRow(v, s.powerMode));
  return s.powerText;
}

std::string reverserText(const DriveContext& context) {
  const DisplayTexts& t = textsOf(context);
  switch (context.state.reverser) {
    case 1:
      return t.textForward;
    case -1:
      return t.textReverse;
    case 0:
      return t.textNeutral;
    default:
      return context.state.reverserText;
  }
}

std::string dieselModeText(const DriveContext& context) {
  const std::array<std::string, 3>& gears = textsOf(context).textGears;
  const int lever = context.state.transmissionState;
  switch (lever) {
    case 0:
      return gears[0];
    case 1:
      return gears[1];
    case 2:
      // The direct position of a railcar with two driving gears has no number.
      return vehicleOf(context).engineRowCount == 3 ? gears[2] : gears[2] + "1";
    case 3:
    case 4:
    case 5:
      return gears[2] + std::to_string(lever - 1);
    default:
      return context.state.modeText;
  }
}

}  // namespace

void updateHandleTexts(DriveContext& context) {
  DriveState& s = context.state;
  s.brakeText = brakeText(context);
  s.powerText = powerText(context);
  s.reverserText = reverserText(context);
}

void updateModeText(DriveContext& context) {
  DriveState& s = context.state;
  const VehicleParams& v = vehicleOf(context);
  if (v.engineType == EngineType::kDiesel) {
    s.modeText = dieselModeText(context);
  } else if (const PowerMode* mode = powerModeRow(v, s.powerMode)) {
    s.modeText = mode->modeLabel;
  }
}

}  // namespace kestro
