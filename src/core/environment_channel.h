#pragma once

#include "core/drive_context.h"

namespace kestro {

// Sound channel of the line's environment sound n: the environment sounds follow the
// vehicle's "[DriveSound]" entries in the channel plan. A sound number from a data file may
// be any integer: one that lands outside the 192 channels names none (-1).
int environmentChannel(const DriveContext& context, int soundNumber);

}  // namespace kestro
