#include "controls/door_key.h"

#include "route/line_data.h"

namespace kestro {

void doorKey(DriveContext& context) {
  if (!context.line || context.line->oneMan <= 0)
    return;
}

}  // namespace kestro
