/*
 * Decides for one row number at a time whether its picture shows. Rows 0 and 1 share doorCommand
 * and split on the station window, so they never show together.
 */
#include "view/panel_others.h"

#include <algorithm>
#include <cstddef>

#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro {
namespace {

// The train stands within the stopping window of a station whose door indication is the
// second picture.
bool inMarkedStationWindow(const DriveState& s, const LineData* line) {
  // Without a line no station can be marked, so an open door falls to row 0.
  if (!line)
    return false;
  // The shorter of the two lists bounds the loop, as both are read with the same index.
  const std::size_t count = std::min(s.stationFlags.size(), line->stations.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (s.stationFlags[i].inWindow && line->stations[i].doorPanelMark == 1)
      return true;
  }
  return false;
}

}  // namespace

bool otherImageShown(int row, const DriveState& s, const VehicleParams& vehicle,
                     const LineData* line) {
  // Rows 3 and 6 both need this, so a vehicle without a diesel engine shows neither.
  const bool diesel = vehicle.engineType == EngineType::kDiesel;
  switch (row) {
    case 0:
      return s.doorCommand && !inMarkedStationWindow(s, line);
    case 1:
      return s.doorCommand && inMarkedStationWindow(s, line);
    case 2:
      return s.rightDoorSide;
    case 3:
      return diesel && s.engineState != 0;
    case 4:
      return s.rushImageShown;
    case 5:
      return vehicle.atsType == AtsType::kAtsP;
    case 6:
      return diesel && s.engineState == 0;
    default:
      return false;
  }
}

}  // namespace kestro
