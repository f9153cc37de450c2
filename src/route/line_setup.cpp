/*
 * Turns the positions of a loaded line into distances and builds the ATS target list and the jump
 * menu. The end distances of the profile segments come first, because later conversions start from
 * them. One converter then serves the tables, collecting targets from signals, speed limits and
 * stations on the way, and sorts them once at the end. Results are overwritten or rebuilt, not
 * added to, so a second run does not double them.
 */
#include "route/line_setup.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "route/speed_profile.h"

namespace kestro {
namespace {

// A target as one segment appends it: segments in order, and in each segment signals,
// then limits, then stations, each in table order.
struct PendingTarget {
  // Index of the profile segment the target's distance was computed in; with group and row it
  // forms the sort key.
  int segment = 0;
  int group = 0;
  int row = 0;
  AtsTarget target;
};

// The numeric order of these values is the sort order inside a segment, so reordering them changes
// which of several targets at the same distance comes first.
enum TargetGroup { kSignals, kLimits, kStations };

// The lookup examines the order of the profile rows when it is built, so the profile's positions
// have to stay as they are while a converter is in use.
class Converter {
 public:
  explicit Converter(LineData& line) : line_(line), lookup_(line.speedProfile) {}

  std::int64_t distance(int p) const { return distanceAt(line_.speedProfile, lookup_, p); }

  // Appends one target for every segment holding p, with the distance that segment gives.
  void appendTargets(int p, TargetGroup group, int row, AtsTarget target, std::int64_t offset) {
    // A position on a shared boundary yields two targets: with segments 0 to 100 and 100 to 200, p
    // = 100 is appended for both. A position in no segment yields none.
    for (int j : lookup_.containing(p)) {
      target.distance = addSaturating(distanceInSegment(line_.speedProfile, lookup_, j, p), offset);
      pending_.push_back({j, group, row, target});
    }
  }

  std::vector<AtsTarget> sortedTargets() {
    // Targets arrive table by table; this puts a station in segment 2 ahead of a signal in segment
    // 3. A row occurs at most once per segment, so no two keys are equal and an unstable sort is
    // enough.
    std::sort(pending_.begin(), pending_.end(), [](const PendingTarget& a, const PendingTarget& b) {
      return std::tie(a.segment, a.group, a.row) < std::tie(b.segment, b.group, b.row);
    });
    std::vector<AtsTarget> targets;
    targets.reserve(pending_.size());
    for (const PendingTarget& p : pending_)
      targets.push_back(p.target);
    // Stable: equal distances keep the order in which the segments appended them.
    std::stable_sort(targets.begin(), targets.end(), [](const AtsTarget& a, const AtsTarget& b) {
      return a.distance < b.distance;
    });
    return targets;
  }

 private:
  LineData& line_;
  SegmentLookup lookup_;
  std::vector<PendingTarget> pending_;
};

// The last station is left out, so a line with one station or none gets an empty menu. The entries
// are indices into the station table.
void buildJumpMenu(LineData& line) {
  line.jumpStations.clear();
  for (int i = 0; i + 1 < line.stationCount(); ++i) {
    const int kind = line.stations[static_cast<std::size_t>(i)].kind;
    if (kind == 0 || kind == 2)
      line.jumpStations.push_back(i);
  }
}

}  // namespace

void setUpLine(LineData& line) {
  computeEndDistances(line.speedProfile);
  Converter convert(line);

  for (std::size_t i = 0; i < line.signals.size(); ++i) {
    AtsTarget target;
    target.targetSpeed = 10;
    target.signalIndex = static_cast<int>(i);
    target.kind = AtsTargetKind::kSignal;
    convert.appendTargets(line.signals[i].signalPos, kSignals, static_cast<int>(i), target, 0);
  }
  for (std::size_t i = 0; i < line.speedLimits.size(); ++i) {
    SpeedLimitRow& limit = line.speedLimits[i];
    // The row itself gets a single distance, from the last segment holding fromPos, while its
    // targets below get one for every segment holding it.
    limit.limitDistance = convert.distance(limit.fromPos);
    AtsTarget target;
    target.targetSpeed = limit.limitSpeed;
    target.kind = limit.targetKind;
    convert.appendTargets(limit.fromPos, kLimits, static_cast<int>(i), target, 0);
  }
  for (SpeedCheck1Row& check : line.speedChecks1)
    check.checkDistance = convert.distance(check.checkPos);
  for (SpeedCheck2Row& check : line.speedChecks2)
    check.fromDistance = convert.distance(check.fromPos);
  for (std::size_t i = 0; i < line.stations.size(); ++i) {
    StationData& station = line.stations[i];
    station.stopPointDistance = convert.distance(station.stopPos);
    // The marks lie one tolerance either side of the stop point: 50000 with a tolerance of 500
    // gives 49500 and 50500. Widening to 64 bits before the sign change keeps the negation of the
    // lowest int from overflowing.
    station.frontMarkDistance =
        addSaturating(station.stopPointDistance, -std::int64_t{station.stopTolerance});
    station.rearMarkDistance = addSaturating(station.stopPointDistance, station.stopTolerance);
    if (station.kind == 0 && station.stopPattern == 1) {
      AtsTarget target;
      target.targetSpeed = 10;
      target.stationIndex = static_cast<int>(i);
      target.kind = AtsTargetKind::kStation;
      // The stop pattern ends 20 m beyond the stop point.
      convert.appendTargets(station.stopPos, kStations, static_cast<int>(i), target, 2000);
    }
  }
  for (TrafficSignalRow& light : line.trafficSignals) {
    light.lightDistance = convert.distance(light.lightPos);
    light.approachDistance = convert.distance(light.approachPos);
  }
  for (DopplerRow& doppler : line.dopplers)
    doppler.sourceDistance = convert.distance(doppler.sourcePos);
  for (TunnelRow& tunnel : line.tunnels) {
    tunnel.entryDistance = convert.distance(tunnel.entryPos);
    tunnel.exitDistance = convert.distance(tunnel.exitPos);
  }
  line.atsTargets = convert.sortedTargets();

  buildJumpMenu(line);
}

}  // namespace kestro
