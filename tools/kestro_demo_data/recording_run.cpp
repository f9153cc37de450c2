#include "recording_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "route/speed_profile.h"

namespace kestro::demo {
namespace {

// Speeds of the recording train, km/h: it runs at line speed, slows for the limit and
// passes every stop point at platform speed, so that the video never stands still and
// every position unit has a recording speed above zero.
constexpr double kLineSpeed = 75.0;
constexpr double kPlatformSpeed = 20.0;
constexpr double kAcceleration = 2.2;  // km/h/s
constexpr double kDeceleration = 2.6;  // km/h/s
constexpr double kGrid = 0.5;          // m, resolution of the speed plan
constexpr int kKnotUnits = 30;         // one profile segment per second of recording

// The speed plan over distance: the highest speed that keeps every cap and the
// acceleration and braking rates.
std::vector<double> speedPlan(const LineLayout& layout) {
  const auto cells = static_cast<std::size_t>(layout.length / kGrid) + 2;
  std::vector<double> cap(cells, kLineSpeed);
  auto capAt = [&](double from, double to, double v) {
    const auto a = static_cast<std::size_t>(std::max(0.0, from / kGrid));
    const auto b = std::min(cells - 1, static_cast<std::size_t>(std::max(0.0, to / kGrid)));
    for (std::size_t i = a; i <= b; ++i)
      cap[i] = std::min(cap[i], v);
  };
  capAt(0, layout.stations.front().stop, kPlatformSpeed);
  capAt(layout.stations.back().stop, layout.length + kGrid, kPlatformSpeed);
  for (const StationSite& station : layout.stations)
    capAt(station.stop - 1.0, station.stop + 1.0, kPlatformSpeed);
  for (const LimitStretch& limit : layout.limits)
    capAt(limit.from, limit.to, limit.speed);

  // v^2 grows by at most 2 a ds, with v in m/s and a in m/s^2.
  const double accel = kAcceleration / 3.6;
  const double decel = kDeceleration / 3.6;
  std::vector<double> v(cells);
  for (std::size_t i = 0; i < cells; ++i)
    v[i] = cap[i] / 3.6;
  for (std::size_t i = 1; i < cells; ++i)
    v[i] = std::min(v[i], std::sqrt(v[i - 1] * v[i - 1] + 2 * accel * kGrid));
  for (std::size_t i = cells - 1; i-- > 0;)
    v[i] = std::min(v[i], std::sqrt(v[i + 1] * v[i + 1] + 2 * decel * kGrid));
  for (double& speed : v)
    speed *= 3.6;
  return v;
}

double planAt(const std::vector<double>& plan, double s) {
  const double cell = std::clamp(s / kGrid, 0.0, static_cast<double>(plan.size() - 1));
  const auto i = static_cast<std::size_t>(cell);
  const std::size_t j = std::min(i + 1, plan.size() - 1);
  const double t = cell - static_cast<double>(i);
  return plan[i] * (1 - t) + plan[j] * t;
}

// Two decimals, as the line file writes the speed; the profile holds the value read back.
long double twoDecimals(double kmh) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", kmh);
  return std::strtold(text, nullptr);
}

}  // namespace

double RecordingRun::metresAt(int position) const {
  return static_cast<double>(distanceAt(profile, position)) / 100.0;
}

int RecordingRun::positionAt(double metres) const {
  int lo = 0;
  int hi = lastPosition();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (metresAt(mid) >= metres)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

RecordingRun recordRun(const LineLayout& layout) {
  const std::vector<double> plan = speedPlan(layout);
  // Follow the plan in steps of one position unit; a knot every second of recording.
  std::vector<double> knots{planAt(plan, 0)};
  double s = 0;
  double v = knots.front();
  int units = 0;
  while (s < layout.length) {
    const double next = planAt(plan, s + v / 3.6 / 30.0);
    s += (v + next) / 2 / 3.6 / 30.0;
    v = next;
    if (++units % kKnotUnits == 0)
      knots.push_back(v);
  }
  if (units % kKnotUnits != 0)
    knots.push_back(v);

  RecordingRun run;
  for (std::size_t k = 0; k + 1 < knots.size(); ++k) {
    SpeedUnitRow row;
    row.fromPos = static_cast<int>(k) * kKnotUnits;
    row.toPos = row.fromPos + kKnotUnits;
    row.speedAtFrom = twoDecimals(knots[k]);
    row.speedAtTo = twoDecimals(knots[k + 1]);
    run.profile.push_back(row);
  }
  computeEndDistances(run.profile);
  run.frameCount = run.lastPosition() / 2 + 1;
  return run;
}

LineLayout snapToPositions(const LineLayout& layout, const RecordingRun& run) {
  auto snap = [&](double s) { return run.metresAt(run.positionAt(s)); };
  LineLayout out = layout;
  for (StationSite& station : out.stations)
    station.stop = snap(station.stop);
  out.tunnel = {snap(layout.tunnel.from), snap(layout.tunnel.to)};
  for (double& s : out.crossings)
    s = snap(s);
  for (double& s : out.signals)
    s = snap(s);
  for (SlopeStretch& slope : out.slopes)
    slope = {snap(slope.from), snap(slope.to), slope.permil};
  for (LimitStretch& limit : out.limits)
    limit = {snap(limit.from), snap(limit.to), limit.speed};
  for (double& s : out.switches)
    s = snap(s);
  out.whistleBoard = snap(layout.whistleBoard);
  return out;
}

RecordedLine recordLine(Direction direction) {
  const LineLayout planned = lineLayout(direction);
  RecordedLine line;
  line.run = recordRun(planned);
  line.layout = snapToPositions(planned, line.run);
  line.videoName = direction == Direction::Down ? "aoba_down" : "aoba_up";
  return line;
}

}  // namespace kestro::demo
