#include "controls/handle_indicators.h"

#include <optional>

#include "controls/handle_data.h"

namespace kestro {
namespace {

// The brake indicator's frame for the handle: the position itself without a hold
// position; with one, frame 1 is the hold position and the service steps follow it.
std::optional<int> brakeFrame(const DriveState& s, bool holdFitted) {
  if (!holdFitted)
    return -s.brakeNotch;
  if (s.holdBrake)
    return std::nullopt;
  return s.brakeNotch == 0 ? 0 : 1 - s.brakeNotch;
}

// Frames of a brake indicator and visibility of its power indicator, as the handle
// stands; a frame the picture has not got leaves the indicator as it was.
void showHandle(const DriveContext& context, const PatternImage& brakeImage, int& brakeIndicator,
                bool& powerVisible) {
  const DriveState& s = context.state;
  const VehicleParams& v = vehicleOf(context);
  const std::optional<int> frame = brakeFrame(s, v.holdPositionFitted == 1);
  if (frame && *frame >= 0 && *frame < patternFrameCount(brakeImage))
    brakeIndicator = *frame;
  // A one-handle panel hides the power indicator while braking.
  powerVisible = v.handleType != HandleType::kCombined || s.brakeNotch >= 0;
  if (s.holdBrake)
    brakeIndicator = 1;
}

}  // namespace

int patternFrameCount(const PatternImage& image) {
  const Picture& picture = image.picture;
  if (picture.width <= 0 || picture.height <= 0)
    return 0;
  const int cellWidth = image.patternWidth > 0 ? image.patternWidth : picture.width;
  const int cellHeight = image.patternHeight > 0 ? image.patternHeight : picture.height;
  return (picture.width / cellWidth) * (picture.height / cellHeight);
}

void updateReverserLamps(DriveContext& context) {
  DriveState& s = context.state;
  s.lampFwdVisible = s.reverser == 1;
  s.lampBckVisible = s.reverser == -1;
}

void updateHandleIndicators(DriveContext& context) {
  DriveState& s = context.state;
  const PanelLayout& panel = vehicleOf(context).panelLayout;
  s.gearLeverFrame = s.transmissionState;
  s.lampPFrame = s.powerNotch;
  showHandle(context, panel.notchImageB, s.lampBFrame, s.lampPVisible);
}

void updateCommandIndicators(DriveContext& context) {
  DriveState& s = context.state;
  if (!s.safetyEmergency && !s.safetyServiceBrake) {
    s.lampP2Frame = s.powerNotch;
    showHandle(context, vehicleOf(context).panelLayout.notchImageB2, s.lampB2Frame,
               s.lampP2Visible);
    return;
  }
  // The second indicator shows what the brake actually receives.
  const int last = patternFrameCount(vehicleOf(context).panelLayout.notchImageB2) - 1;
  s.lampP2Frame = 0;
  s.lampB2Frame = s.safetyEmergency ? last : last - 1;
}

}  // namespace kestro
