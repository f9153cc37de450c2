#include "core/speed_limits.h"

#include "core/limit_lookahead.h"

namespace kestro {

void checkSpeedLimits(DriveContext& context) {
  if (!context.line)
    return;
  lookAheadLimitsAndChecks(context);
  updateLimitSign(context);
  checkSpeedChecks(context);
}

}  // namespace kestro
