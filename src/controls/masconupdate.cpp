// Everything derived from the handle positions, recomputed after every handle move.
#include "controls/constant_speed.h"
#include "controls/departure_callout.h"
#include "controls/handle_indicators.h"
#include "controls/handle_model.h"
#include "controls/handle_texts.h"

namespace kestro {

// The power word depends on constantSpeed, so updateConstantSpeed runs before updateHandleTexts.
void masconupdate(DriveContext& context) {
  updateReverserLamps(context);
  updateConstantSpeed(context);
  updateHandleTexts(context);
  updateHandleIndicators(context);
  callOutFirstPowerAfterDeparture(context);
  updateCommandIndicators(context);
  updateModeText(context);
}

void refreshStaleHandleTexts(DriveContext& context) {
  if (!context.state.handleTextsStale)
    return;
  // Cleared before the update, so a mark set again while it runs would survive to the next call.
  context.state.handleTextsStale = false;
  masconupdate(context);
}

}  // namespace kestro
