#pragma once

#include "data/panel_layout.h"
#include "data/power_characteristics.h"
#include "data/vehicle_basics.h"

namespace kestro {

// Everything one vehicle file gives, filled once while the driving window is created and
// read-only during the drive. The groups are reached directly (vehicle.tons,
// vehicle.notchRows); the cab panel is panelLayout.
struct VehicleParams : VehicleBasics, PowerCharacteristics {
  PanelLayout panelLayout;
};

}  // namespace kestro
