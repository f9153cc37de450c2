#include "view/stop_hint.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "core/nearest_stop.h"
#include "core/station_rules.h"

namespace kestro {
namespace {

std::string metres(long double cm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(cm / 100));
  return text;
}

}  // namespace

std::string stopHint(const DriveState& state, const LineData& line) {
  if (state.speed != 0 || state.doorsOpen)
    return {};
  const std::optional<std::size_t> nearest = nearestStop(line, state.position);
  if (!nearest)
    return {};
  const StationData& station = line.stations[*nearest];
  if (*nearest < state.stationFlags.size() && state.stationFlags[*nearest].stopHandled)
    return {};
  if (static_cast<long double>(station.frontMarkDistance) <= state.position &&
      state.position <= static_cast<long double>(station.rearMarkDistance))
    return {};
  // Above 0: short of the mark.
  const long double off = static_cast<long double>(station.stopPointDistance) - state.position;
  std::string hint = off > 0 ? "停止位置の" + metres(off) + " m手前に停車しています。"
                             : "停止位置を" + metres(-off) + " m行き過ぎて停車しています。";
  // The driver of a one-man line opens the doors himself, anywhere at rest; what the
  // window decides there is whether the stop counts.
  const bool conductorOpens = station.kind == kStationStop && line.oneMan <= 0;
  const std::string window = "停止位置から±" + metres(station.stopTolerance) + " m以内";
  hint += conductorOpens ? "ドアは" + window + "でのみ開きます。"
                         : "停車は" + window + "でのみ扱われます。";
  return hint;
}

}  // namespace kestro
