/*
 * Gives the controls lookups that need no checks by the caller: a missing vehicle or an index
 * outside its table yields a fixed fallback.
 */
#include "controls/handle_data.h"

#include <cstddef>

namespace kestro {

const VehicleParams& vehicleOf(const DriveContext& context) {
  // Static because a reference to it is returned and must outlive the call.
  static const VehicleParams none{};
  return context.vehicle ? *context.vehicle : none;
}

int notchRowMode(const VehicleParams& vehicle, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= vehicle.notchRows.size())
    return -1;
  return vehicle.notchRows[static_cast<std::size_t>(row)].mode;
}

int modeFirstRow(const VehicleParams& vehicle, int mode) {
  if (mode < 0 || static_cast<std::size_t>(mode) >= vehicle.modeFirstRow.size())
    return 0;
  return vehicle.modeFirstRow[static_cast<std::size_t>(mode)];
}

}  // namespace kestro
