// ATC: the cab signal images 22 to 29 stand for the "[Speed_Signal]" steps 0 to 7.
#include <cstddef>

#include "core/ats_devices.h"
#include "core/safety_demand.h"
#include "route/line_data.h"

namespace kestro {
namespace {

constexpr int kFirstStepImage = 22;  // the stop step: its overspeed brakes in emergency
constexpr int kLastStepImage = 29;
// The speed of a step is met a little below its figure, km/h.
constexpr long double kStepMargin = 0.4L;

}  // namespace

void runAtc(DriveContext& context) {
  DriveState& s = context.state;
  const LineData& line = *context.line;
  const int image = s.signalImage;
  const bool stepShown = image >= kFirstStepImage && image <= kLastStepImage;
  long double permitted = 0;
  if (stepShown) {
    // A step the line does not list counts as 0 km/h.
    const auto entry = static_cast<std::size_t>(image - kFirstStepImage);
    const int stepSpeed = entry < line.signalSpeeds.size() ? line.signalSpeeds[entry] : 0;
    permitted = stepSpeed - kStepMargin;
  }
  if (stepShown && s.speed > permitted) {
    if (s.atcBraking)
      return;
    if (image == kFirstStepImage)
      s.safetyEmergency = true;
    else
      s.safetyServiceBrake = true;
    s.atcBraking = true;
    brakeDemandChanged(context);
  } else if (s.atcBraking) {
    s.safetyServiceBrake = false;
    s.atcBraking = false;
    brakeDemandChanged(context);
  }
}

}  // namespace kestro
