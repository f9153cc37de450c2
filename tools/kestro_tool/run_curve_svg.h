#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro::tool {

// One row of a drive's trace as the plot reads it.
struct TracePoint {
  long double positionCm = 0;
  long double speed = 0;  // km/h
  std::optional<int> clockTicks;
};

// The run-curve picture of kestro-tool plot: the line's profile against distance (the
// gradients as a strip with their permil, tunnels, speed limits, signals, stations with
// their stop windows) and, from a trace, the driven speed and the time at each station
// against the timetable. Distances in m, speeds in km/h; texts as the line names them.
std::string runCurveSvg(const LineData& line, const VehicleParams* vehicle,
                        const std::vector<TracePoint>& trace);

}  // namespace kestro::tool
