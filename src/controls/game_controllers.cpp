#include "controls/game_controllers.h"

namespace kestro {

void pollGameController(DriveContext& /*context*/) {}

}  // namespace kestro
