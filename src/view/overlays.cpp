#include "view/overlays.h"

namespace kestro {

void updateOverlays(DriveContext& /*context*/) {}

void updateStopMarkers(DriveContext& /*context*/) {}

}  // namespace kestro
