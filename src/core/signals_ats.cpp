/*
 * Orders the signal and train-protection work of a tick and leaves the details to the aspect, view
 * and device code. Aspects come first, then the signal in view with its beacons, then the device
 * routine for the vehicle's ATS type, so that routine runs after the beacons have written the
 * target speed.
 */
#include "core/signals_ats.h"

#include "core/ats_devices.h"
#include "core/signal_aspects.h"
#include "core/signal_view.h"
#include "core/sound_cues.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro {
namespace {

// "[ATS_Warn]" loops while the driver runs on power with ATS cut out by other means than
// beginner mode.
void soundAtsCutOutWarning(DriveContext& context) {
  const DriveState& s = context.state;
  const int warning = context.vehicle->soundAtsWarn;
  const bool cutOut = !s.atsActive && !s.atsBeginnerMode && s.powerNotch >= 2;
  // The playing test matters because playFromStart rewinds: without it the loop would start over
  // on every tick.
  if (!cutOut)
    stopSound(context.sound, warning);
  else if (!isPlaying(context.sound, warning))
    playFromStart(context.sound, warning, true);
}

}  // namespace

void updateAtspWorkingSpeeds(DriveContext& context) {
  if (!context.vehicle)
    return;
  if (context.line && context.vehicle->atsType == AtsType::kAtsP && context.state.atsActive)
    setAtspWorkingSpeeds(context);
  soundAtsCutOutWarning(context);
}

void resetPrecedingTrainAtRunEnd(DriveContext& context) {
  if (context.line && context.state.precedingTrainFrame > context.line->preTrainLimit)
    context.state.precedingTrainFrame = 0;
}

void evaluateSignalsAndAts(DriveContext& context) {
  if (!context.line)
    return;
  updateSignalAspects(context);
  // Aspects are updated even without a vehicle; the steps below need its ATS type.
  if (!context.vehicle)
    return;
  updateSignalsInView(context);
  const AtsType atsType = context.vehicle->atsType;
  // ATS-S and ATS-P run only while atsActive is set; ATC runs whatever its value.
  if (atsType == AtsType::kAtsS && context.state.atsActive)
    runAtsS(context);
  else if (atsType == AtsType::kAtsP && context.state.atsActive)
    runAtsP(context);
  else if (atsType == AtsType::kAtc)
    runAtc(context);
}

}  // namespace kestro
