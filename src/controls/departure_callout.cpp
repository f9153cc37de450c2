/*
 * Spends the pending flag on the first call that finds power on and the doors closed; later calls
 * return early until it is set again.
 */
#include "controls/departure_callout.h"

#include "core/callouts.h"

namespace kestro {

void callOutFirstPowerAfterDeparture(DriveContext& context) {
  DriveState& s = context.state;
  if (s.doorsOpen || s.powerNotch <= 0 || !s.departureCallPending)
    return;
  s.departureCallPending = false;
  stationCallout(context, StationMoment::FirstPower);
}

}  // namespace kestro
