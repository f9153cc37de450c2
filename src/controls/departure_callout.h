#pragma once

#include "core/drive_context.h"

namespace kestro {

// The first power notch with the doors closed after a station's doors opened: the
// departure call-outs of the station, once.
void callOutFirstPowerAfterDeparture(DriveContext& context);

}  // namespace kestro
