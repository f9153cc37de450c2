/*
 * Passes the key on to Door_operate only when a line is loaded and its oneMan is above zero.
 */
#include "controls/door_key.h"

#include "core/stations_doors.h"
#include "route/line_data.h"

namespace kestro {

void doorKey(DriveContext& context) {
  if (!context.line || context.line->oneMan <= 0)
    return;
  Door_operate(context);
}

}  // namespace kestro
