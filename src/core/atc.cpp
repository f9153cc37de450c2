// ATC: the signal images 22 to 29 stand for the "[Speed_Signal]" steps 0 to 7 (atcStep of
// the signal image table); step 0 is the stop step, whose overspeed brakes in emergency.
#include <cstddef>

#include "core/ats_devices.h"
#include "core/safety_demand.h"
#include "core/signal_images.h"
#include "route/line_data.h"

namespace kestro {
namespace {

// The speed of a step is met a little below its figure, km/h.
constexpr long double kStepMargin = 0.4L;

}  // namespace

void runAtc(DriveContext& context) {
  DriveState& s = context.state;
  const LineData& line = *context.line;
  const int step = signalImageFacts(s.signalImage).atcStep;
  const bool stepShown = step >= 0;
  long double permitted = 0;
  if (stepShown) {
    // A step the line does not list counts as 0 km/h.
    const auto entry = static_cast<std::size_t>(step);
    const int stepSpeed = entry < line.signalSpeeds.size() ? line.signalSpeeds[entry] : 0;
    permitted = stepSpeed - kStepMargin;
  }
  if (stepShown && s.speed > permitted) {
    if (s.atcBraking) {
      // The stop step entered under the service brake of the step before it still
      // brakes in emergency: the service brake alone could carry the train past the
      // stop step's end. After a reset at a stand the service brake is off, and the
      // step does not brake again.
      if (step == 0 && s.safetyServiceBrake && !s.safetyEmergency) {
        s.safetyEmergency = true;
        brakeDemandChanged(context);
      }
      return;
    }
    if (step == 0)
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
