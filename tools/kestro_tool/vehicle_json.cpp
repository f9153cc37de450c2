/*
 * Hands the vehicle, together with its field table, to writeFields.
 */
#include "vehicle_json.h"

#include "data/vehicle_fields.h"

namespace kestro::tool {

void writeVehicleJson(JsonWriter& json, const VehicleParams& vehicle) {
  writeFields(json, vehicle, vehicleFields());
}

}  // namespace kestro::tool
