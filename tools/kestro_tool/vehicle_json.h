#pragma once

#include "data/vehicle_params.h"
#include "json_writer.h"

namespace kestro::tool {

// Writes every field of vehicle as one JSON object, as its field table lists them;
// fixed-point values carry their four decimals.
void writeVehicleJson(JsonWriter& json, const VehicleParams& vehicle);

}  // namespace kestro::tool
