/*
 * Restarts the vigilance count and silences its bell and lamp; EBreset does so only while
 * safetyEmergency is unset, whereas acknowledgeVigilance itself has no such condition.
 */
#include "controls/vigilance_reset.h"

#include "controls/channel_play.h"
#include "controls/handle_data.h"
#include "controls/handle_model.h"

namespace kestro {

void acknowledgeVigilance(DriveContext& context) {
  DriveState& s = context.state;
  s.vigilanceTicks = 0;
  stopChannel(context.sound, vehicleOf(context).soundEBring);
  s.vigilanceLamp = false;
}

void EBreset(DriveContext& context) {
  if (!context.state.safetyEmergency)
    acknowledgeVigilance(context);
}

}  // namespace kestro
