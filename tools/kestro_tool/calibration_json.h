#pragma once

#include "data/controller_calibration.h"
#include "json_writer.h"

namespace kestro::tool {

// Writes the 26 serial controller codes as an array and the 16 game controller codes as
// an object keyed by their value names.
void writeCalibrationJson(JsonWriter& json, const ControllerCalibration& calibration);

}  // namespace kestro::tool
