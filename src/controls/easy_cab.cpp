#include "controls/easy_cab.h"

namespace kestro {

void updateEasyCabLamps(DriveContext& /*context*/) {}

}  // namespace kestro
