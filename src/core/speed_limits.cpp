/*
 * Runs the limit look-ahead, the limit sign and the speed checks of a tick, in that order.
 */
#include "core/speed_limits.h"

#include "core/limit_lookahead.h"
#include "core/limit_sign.h"
#include "core/speed_checks.h"

namespace kestro {

void checkSpeedLimits(DriveContext& context) {
  // checkSpeedChecks dereferences the line without testing it.
  if (!context.line)
    return;
  lookAheadLimitsAndChecks(context);
  updateLimitSign(context);
  checkSpeedChecks(context);
}

}  // namespace kestro
