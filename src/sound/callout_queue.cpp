#include "sound/callout_queue.h"

namespace kestro {

void serveCalloutQueue(DriveContext& /*context*/) {}

}  // namespace kestro
