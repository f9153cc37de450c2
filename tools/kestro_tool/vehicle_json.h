#pragma once

#include "data/vehicle_params.h"
#include "json_writer.h"

namespace kestro::tool {

// Writes every field of vehicle as one JSON object, each under its own name; the panel
// under "panelLayout". Tables are arrays of rows up to their row count (whole, for the
// lists without a count), each row an object of its fields; fixed-point values carry
// their four decimals; a pattern picture is given by its size.
void writeVehicleJson(JsonWriter& json, const VehicleParams& vehicle);

}  // namespace kestro::tool
