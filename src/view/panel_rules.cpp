#include "view/panel_rules.h"

namespace kestro {

void updateSpeedometer(DriveContext& /*context*/) {}

void updatePanelLamps(DriveContext& /*context*/) {}

void updateLineVoltageDisplay(DriveContext& /*context*/) {}

void updateDoorLamps(DriveContext& /*context*/) {}

}  // namespace kestro
