/*
 * Holds the small rules that the station steps share: sound lengths in ticks, the standstill test,
 * access to a station's flags and the choice of the next stop.
 */
#include "core/station_rules.h"

#include <cstdint>

#include "data/rounding.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro {

std::int64_t soundTicks(const DriveContext& context, int soundNumber) {
  // Without a soundLength function the length is 0, so any elapsed dwell satisfies the waits built
  // on it.
  return context.soundLength ? kClockTicksPerSecond * std::int64_t{context.soundLength(soundNumber)}
                             : 0;
}

bool stopped(const DriveState& state) {
  return roundEven(state.speed) == 0;
}

bool oneManOperation(const DriveContext& context) {
  return context.line && context.line->oneMan > 0;
}

StationFlags& flagsOf(DriveState& state, int station) {
  // A drive whose flags were not set up for its line gets them here, all clear.
  const auto index = static_cast<std::size_t>(station);
  // Resizing can move the flags and invalidate references already held; runStationLogic sizes the
  // vector beforehand for that reason.
  if (index >= state.stationFlags.size())
    state.stationFlags.resize(index + 1);
  return state.stationFlags[index];
}

bool chooseNextStopTarget(DriveContext& context, int from) {
  const LineData& line = *context.line;
  for (int j = from + 1; j < line.stationCount(); ++j) {
    const StationData& station = line.stations[static_cast<std::size_t>(j)];
    // With kinds 1, 1, 0 at stations 4 to 6, a search from station 3 picks 6.
    if (station.kind != kStationStop && station.kind < kStationStopNoDoors)
      continue;
    // stopDistance follows in the next fast step.
    context.state.stopTargetPos = static_cast<long double>(station.stopPointDistance);
    context.state.targetStation = j;
    return true;
  }
  // beginDeparture relies on this result to begin no departure at the last stop.
  return false;
}

}  // namespace kestro
