/*
 * Maintains the needle and frame values of PanelShown, which carry over from one call to the next.
 * A new frame replaces the shown one only when the strip has it, so a value out of range or a
 * missing picture leaves the last frame standing. updateSpeedometer handles the speed displays and
 * updatePanelStrips the other strips; noteDrawnFrame moves the ammeter and then runs the strips
 * again.
 */
#include "view/panel_frames.h"

#include <cstdint>
#include <cstdlib>

#include "data/rounding.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"
#include "view/panel_needles.h"

namespace kestro {
namespace {

int frameCountOf(const PatternImage& image) {
  return stripFrameCount(image.picture, image.patternWidth, image.patternHeight);
}

int hold(int shown, int value, const PatternImage& image) {
  return heldFrame(shown, value, frameCountOf(image));
}

}  // namespace

int stripFrameCount(const Picture& picture, int patternWidth, int patternHeight) {
  if (picture.width <= 0 || picture.height <= 0)
    return 0;
  // A pattern size of 0 or less means the whole picture, which also keeps the division below from
  // dividing by zero. A 320 x 48 picture with pattern 32 x 0 has 10 x 1 = 10 frames; a cell larger
  // than the picture gives 0.
  const int cellWidth = patternWidth > 0 ? patternWidth : picture.width;
  const int cellHeight = patternHeight > 0 ? patternHeight : picture.height;
  // Within the picture size limit, so the product fits an int.
  return (picture.width / cellWidth) * (picture.height / cellHeight);
}

// With 10 frames a value of 9 is taken, while 10 or -1 keeps the shown frame; with a count of 0
// the shown frame always stays.
int heldFrame(int shown, int value, int frameCount) {
  return value >= 0 && value < frameCount ? value : shown;
}

int digiSpeedFrame(int shown, long double speed, int frameCount) {
  const std::int64_t rounded = roundHalfAway(speed);
  const std::int64_t magnitude = rounded < 0 ? -rounded : rounded;
  // Tested after rounding, so 199.5 already counts as 200 and keeps the frame. It also bounds the
  // magnitude before the cast to int.
  if (magnitude >= 200)
    return shown;
  return heldFrame(shown, static_cast<int>(magnitude), frameCount);
}

void updateSpeedometer(PanelShown& panel, const DriveState& state, const PanelLayout& layout) {
  // Without an angle the needle keeps its rotation, but the digital speed below is still updated.
  if (const auto degrees = speedometerDegrees(layout.needleSpeed, state.speed))
    panel.speedNeedleRotation = needleRotation(*degrees);
  panel.digiSpeedFrame =
      digiSpeedFrame(panel.digiSpeedFrame, state.speed, frameCountOf(layout.digiSpeed));
}

void updatePanelStrips(PanelShown& panel, const DriveState& s, const VehicleParams& vehicle,
                       const LineData* line) {
  const PanelLayout& layout = vehicle.panelLayout;
  panel.powerFrame = hold(panel.powerFrame, s.lampPFrame, layout.notchImageP);
  panel.brakeFrame = hold(panel.brakeFrame, s.lampBFrame, layout.notchImageB);
  panel.power2Frame = hold(panel.power2Frame, s.lampP2Frame, layout.notchImageP2);
  panel.brake2Frame = hold(panel.brake2Frame, s.lampB2Frame, layout.notchImageB2);
  panel.gearFrame = hold(panel.gearFrame, s.gearLampFrame, layout.gearImage);
  panel.gearLeverFrame = hold(panel.gearLeverFrame, s.gearLeverFrame, layout.gearLeverImage);
  // The ATC cab signal shows its pattern; otherwise the speed the checks show.
  if (vehicle.atsType == AtsType::kAtc && s.cabSignalVisible)
    panel.cabSignalFrame = hold(panel.cabSignalFrame, s.cabSignalPattern, layout.cabSignalImage);
  else if (s.cabSpeedVisible)
    panel.cabSignalFrame = hold(panel.cabSignalFrame, s.cabSpeedFrame, layout.cabSignalImage);
  // Without a line or a monitor the monitor frame stays as it was.
  if (line && line->monitor.present) {
    const MonitorData& m = line->monitor;
    panel.monitorFrame = heldFrame(panel.monitorFrame, s.stationMonitorImage,
                                   stripFrameCount(m.picture, m.patternWidth, m.patternHeight));
  }
}

void noteDrawnFrame(PanelShown& panel, const DriveState& state, const VehicleParams& vehicle,
                    const LineData* line) {
  // Each call starts from its own last result: from 0 towards 100 it shows 50, 75, then 88. An
  // extra call per drawn frame would speed the needle up.
  panel.ammeterCurrent = smoothAmmeter(panel.ammeterCurrent, state.ammeterCurrent);
  updatePanelStrips(panel, state, vehicle, line);
}

}  // namespace kestro
