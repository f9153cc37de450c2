/*
 * Scans the stations for the stop mark closest to the train's head, before or behind it.
 */
#include "core/nearest_stop.h"

#include <cmath>

#include "core/station_rules.h"

namespace kestro {

std::optional<std::size_t> nearestStop(const LineData& line, long double position) {
  std::optional<std::size_t> nearest;
  long double best = kStationReachCm;
  for (std::size_t i = 0; i < line.stations.size(); ++i) {
    const StationData& station = line.stations[i];
    const long double off =
        std::fabs(static_cast<long double>(station.stopPointDistance) - position);
    // best starts at the reach, so a mark exactly 30000 cm away already fails.
    if (station.kind != kStationPass && off < best) {
      best = off;
      nearest = i;
    }
  }
  return nearest;
}

}  // namespace kestro
