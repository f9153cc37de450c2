#pragma once

#include "data/field_table.h"
#include "data/vehicle_params.h"

namespace kestro {

// Every field of a vehicle, each under its own name, in the order a listing shows them:
// the basics, the power characteristics, then the cab panel as the object "panelLayout".
// Each table is shown as its rows up to its row count (the lists without a count whole),
// each row an object of its fields; a row count comes just before its table, and the
// current-controlled traction is the object "currentP" holding its rows. A pattern
// picture is shown by its size.
FieldTable<VehicleParams> vehicleFields();

}  // namespace kestro
