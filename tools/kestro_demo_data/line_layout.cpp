/*
 * Keeps one table of figures for the line, in down distances, and derives the up direction by
 * reflecting them about the line's length. lineLayout rebuilds the down table on each call and
 * either returns it or reads its lists backwards into a second layout, with the signals and the
 * whistle board placed separately. gradientAt and elevationAt then work on the slopes of whichever
 * layout they belong to.
 */
#include "line_layout.h"

#include <algorithm>

namespace kestro::demo {
namespace {

// The physical line in the down direction. Stations are 1.2 to 1.3 km apart; the
// recording starts and ends 80 m from the end stations so that their platforms are seen.
constexpr double kLength = 5160.0;

LineLayout downLayout() {
  LineLayout line;
  line.direction = Direction::Down;
  line.length = kLength;
  line.stations = {
      {"桜坂", "さくらざか", "SAKURAZAKA", 80.0},      {"川端", "かわばた", "KAWABATA", 1280.0},
      {"中央台", "ちゅうおうだい", "CHUODAI", 2580.0}, {"森下", "もりした", "MORISHITA", 3880.0},
      {"青葉浜", "あおばはま", "AOBAHAMA", 5080.0},
  };
  line.tunnel = {3050.0, 3400.0};
  line.crossings = {1900.0, 4500.0};
  line.signals = {115.0, 700.0, 1315.0, 1950.0, 2615.0, 3600.0, 3915.0, 4600.0};
  line.slopes = {{2750.0, 3000.0, 15.0},
                 {3000.0, 3450.0, 5.0},
                 {3450.0, 3700.0, -12.0},
                 {4200.0, 4450.0, -8.0}};
  line.limits = {{2950.0, 3450.0, 60}};
  line.switches = {2650.0};
  line.whistleBoard = 2850.0;
  line.curves = {{420.0, 760.0, 700.0}, {1450.0, 1620.0, -900.0}, {4120.0, 4420.0, -600.0}};
  line.bridges = {1740.0};
  return line;
}

// Reflection swaps the ends of a stretch, so callers pass to first and from second: the tunnel
// 3050 to 3400 becomes 1760 to 2110.
double mirror(double s) {
  return kLength - s;
}

}  // namespace

// Both ends of a stretch are excluded, and track outside the listed slopes counts as level.
double LineLayout::gradientAt(double s) const {
  for (const SlopeStretch& slope : slopes)
    if (s > slope.from && s < slope.to)
      return slope.permil;
  return 0.0;
}

double LineLayout::elevationAt(double s) const {
  double height = 0.0;
  for (const SlopeStretch& slope : slopes) {
    // Stopping here needs slopes in ascending order without overlaps. At s = 3100 the first slope
    // adds 250 m * 15 / 1000 = 3.75 and the second 100 m * 5 / 1000 = 0.5, giving 4.25 m.
    if (s <= slope.from)
      break;
    height += (std::min(s, slope.to) - slope.from) * slope.permil / 1000.0;
  }
  return height;
}

LineLayout lineLayout(Direction direction) {
  LineLayout down = downLayout();
  if (direction == Direction::Down)
    return down;

  LineLayout up;
  up.direction = Direction::Up;
  up.length = down.length;
  // Walking backwards keeps the mirrored distances ascending, so the stop at 5080 comes first, at
  // 80.
  for (auto it = down.stations.rbegin(); it != down.stations.rend(); ++it) {
    StationSite site = *it;
    site.stop = mirror(it->stop);
    up.stations.push_back(site);
  }
  up.tunnel = {mirror(down.tunnel.to), mirror(down.tunnel.from)};
  for (auto it = down.crossings.rbegin(); it != down.crossings.rend(); ++it)
    up.crossings.push_back(mirror(*it));
  // The up signals stand beyond the platforms of the up stations and between them.
  up.signals = {115.0, 760.0, 1315.0, 2200.0, 2615.0, 3300.0, 3915.0, 4500.0};
  // A climb one way is a descent the other: 3000 to 3450 at 5 becomes 1710 to 2160 at -5.
  for (auto it = down.slopes.rbegin(); it != down.slopes.rend(); ++it)
    up.slopes.push_back({mirror(it->to), mirror(it->from), -it->permil});
  for (auto it = down.limits.rbegin(); it != down.limits.rend(); ++it)
    up.limits.push_back({mirror(it->to), mirror(it->from), it->speed});
  for (auto it = down.switches.rbegin(); it != down.switches.rend(); ++it)
    up.switches.push_back(mirror(*it));
  // Mirroring the down board at 2850 would give 2310, beyond the up tunnel's far end at 2110. It
  // is measured from the up tunnel's entrance instead, giving 1560, so the tunnel must be set
  // first.
  up.whistleBoard = up.tunnel.from - 200.0;
  // Seen from the other end a curve bends the other way.
  for (auto it = down.curves.rbegin(); it != down.curves.rend(); ++it)
    up.curves.push_back({mirror(it->to), mirror(it->from), -it->radius});
  for (auto it = down.bridges.rbegin(); it != down.bridges.rend(); ++it)
    up.bridges.push_back(mirror(*it));
  return up;
}

}  // namespace kestro::demo
