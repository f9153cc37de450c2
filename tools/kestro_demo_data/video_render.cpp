#include "video_render.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "pixel_font.h"

namespace kestro::demo {
namespace {

constexpr double kNear = 0.8;  // m: nothing nearer than this is drawn
constexpr double kPoleSpacing = 50.0;
constexpr double kOtherTrack = 4.0;  // centre of the other direction's track, m to the right

constexpr std::uint32_t kSkyTop = 0x5A8FD8;
constexpr std::uint32_t kSkyLow = 0xC8DCF0;
constexpr std::uint32_t kGrass = 0x5E8A3A;
constexpr std::uint32_t kGrassFar = 0x8FA87A;
constexpr std::uint32_t kBallast = 0x8A8478;
constexpr std::uint32_t kSleeper = 0x5A4632;
constexpr std::uint32_t kRail = 0xD8D8D0;
constexpr std::uint32_t kPlatformTop = 0xB8B4AC;
constexpr std::uint32_t kPlatformFace = 0x6E6A64;
constexpr std::uint32_t kTactile = 0xE8C020;
constexpr std::uint32_t kPole = 0x7A7A72;
constexpr std::uint32_t kWire = 0x303030;
constexpr std::uint32_t kMountain = 0x3C5A2A;
constexpr std::uint32_t kTunnelWall = 0x26241F;
constexpr std::uint32_t kRoad = 0x4A4A4A;

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
  auto channel = [&](int shift) {
    const double ca = (a >> shift) & 0xFF;
    const double cb = (b >> shift) & 0xFF;
    return static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

std::uint32_t darken(std::uint32_t c) {
  return mix(c, 0x000000, 0.7);
}

// Far objects fade towards the haze of the horizon.
std::uint32_t haze(std::uint32_t c, double distance) {
  return mix(c, kSkyLow, std::clamp(distance / (kViewRange * 1.6), 0.0, 0.6));
}

}  // namespace

ViewRenderer::ViewRenderer(const LineLayout& layout, int width, int height)
    : layout_(layout),
      width_(width),
      height_(height),
      // 60 degrees across the picture; the horizon lies above the middle because the
      // camera looks slightly down at the track.
      focal_(width / 2.0 / std::tan(30.0 * 3.14159265358979 / 180.0)),
      horizon_(height * 2 / 5),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
      rgb_(pixels_.size() * 3) {}

double ViewRenderer::railY(double s) const {
  return layout_.elevationAt(s);
}

bool ViewRenderer::project(double x, double y, double s, Point& out) const {
  const double z = s - camera_.s;
  // Clipped shapes start at exactly kNear; rounding must not drop them.
  if (z < kNear - 1e-6)
    return false;
  const double rel = y - camera_.height - camera_.slope * z;
  out.x = width_ / 2.0 + focal_ * x / z;
  out.y = horizon_ - focal_ * rel / z;
  return true;
}

void ViewRenderer::fillSpan(int y, double xa, double xb, std::uint32_t colour) {
  if (y < 0 || y >= height_)
    return;
  if (xa > xb)
    std::swap(xa, xb);
  int a = static_cast<int>(std::lround(xa));
  int b = static_cast<int>(std::lround(xb));
  if (b <= a)
    b = a + 1;  // thin things (rails far away) stay one pixel wide
  a = std::max(a, 0);
  b = std::min(b, width_);
  if (a >= b)
    return;
  auto* row = &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)];
  std::fill(row + a, row + b, colour);
}

void ViewRenderer::fillPolygon(const Point* points, int count, std::uint32_t colour) {
  double top = points[0].y;
  double bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)));
  for (int y = y0; y <= y1; ++y) {
    const double yc = y + 0.5;
    double xa = 1e18;
    double xb = -1e18;
    bool hit = false;
    for (int i = 0; i < count; ++i) {
      const Point& p = points[i];
      const Point& q = points[(i + 1) % count];
      if ((yc < p.y && yc < q.y) || (yc > p.y && yc > q.y))
        continue;
      double x = p.x;
      if (q.y != p.y)
        x = p.x + (q.x - p.x) * (yc - p.y) / (q.y - p.y);
      xa = std::min(xa, x);
      xb = std::max(xb, x);
      hit = true;
    }
    // A polygon thinner than a row still covers the row it lies in.
    if (!hit && y0 == y1) {
      for (int i = 0; i < count; ++i) {
        xa = std::min(xa, points[i].x);
        xb = std::max(xb, points[i].x);
      }
      hit = true;
    }
    if (hit)
      fillSpan(y, xa, xb, colour);
  }
}

void ViewRenderer::quad(double x0, double x1, double s0, double s1, double y,
                        std::uint32_t colour) {
  s0 = std::max(s0, camera_.s + kNear);
  if (s1 <= s0)
    return;
  Point p[4];
  if (!project(x0, railY(s0) + y, s0, p[0]) || !project(x1, railY(s0) + y, s0, p[1]) ||
      !project(x1, railY(s1) + y, s1, p[2]) || !project(x0, railY(s1) + y, s1, p[3]))
    return;
  fillPolygon(p, 4, colour);
}

void ViewRenderer::wall(double x0, double x1, double s, double y0, double y1,
                        std::uint32_t colour) {
  Point p[4];
  const double base = railY(s);
  if (!project(x0, base + y0, s, p[0]) || !project(x1, base + y0, s, p[1]) ||
      !project(x1, base + y1, s, p[2]) || !project(x0, base + y1, s, p[3]))
    return;
  fillPolygon(p, 4, colour);
}

void ViewRenderer::board(double x0, double x1, double s, double y0, double y1,
                         std::uint32_t colour) {
  wall(x0, x1, s, y0, y1, haze(colour, s - camera_.s));
}

void ViewRenderer::drawText(const char* text, double xCentre, double s, double yTop,
                            double glyphMetres, std::uint32_t colour) {
  const double z = s - camera_.s;
  if (z < kNear)
    return;
  const double cell = glyphMetres / kGlyphHeight;  // m per font pixel
  const auto n = static_cast<double>(std::strlen(text));
  const double total = (n * (kGlyphWidth + 1) - 1) * cell;
  double x = xCentre - total / 2;
  const double base = railY(s);
  for (const char* c = text; *c; ++c) {
    const Glyph& g = glyphOf(*c);
    for (int row = 0; row < kGlyphHeight; ++row)
      for (int col = 0; col < kGlyphWidth; ++col)
        if (g[static_cast<std::size_t>(row)] & (1u << (kGlyphWidth - 1 - col))) {
          const double gx = x + col * cell;
          const double gy = base + yTop - row * cell;
          Point p[4];
          if (project(gx, gy, s, p[0]) && project(gx + cell, gy, s, p[1]) &&
              project(gx + cell, gy - cell, s, p[2]) && project(gx, gy - cell, s, p[3]))
            fillPolygon(p, 4, colour);
        }
    x += (kGlyphWidth + 1) * cell;
  }
}

void ViewRenderer::drawSky(bool dark) {
  if (dark) {
    std::fill(pixels_.begin(), pixels_.end(), kTunnelWall);
    return;
  }
  const int line =
      std::clamp(static_cast<int>(std::lround(horizon_ + focal_ * camera_.slope)), 0, height_);
  for (int y = 0; y < height_; ++y) {
    std::uint32_t colour;
    if (y < line)
      colour = mix(kSkyTop, kSkyLow, static_cast<double>(y) / std::max(1, line));
    else
      colour = mix(kGrassFar, kGrass,
                   std::min(1.0, static_cast<double>(y - line) / (height_ - line + 1) * 2.0));
    auto* row = &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)];
    std::fill(row, row + width_, colour);
  }
}

void ViewRenderer::drawTrack(double from, double to, bool dark) {
  auto shade = [&](std::uint32_t c, double s) {
    c = haze(c, s - camera_.s);
    return dark ? darken(c) : c;
  };
  // Coarser strips far away, where a strip is a few pixels high.
  std::vector<double> cuts;
  for (double s = to; s > from;) {
    cuts.push_back(s);
    const double z = s - camera_.s;
    s -= z > 150 ? 10.0 : z > 40 ? 4.0 : 1.5;
  }
  cuts.push_back(from);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double far = cuts[i];
    const double near = cuts[i + 1];
    for (const double centre : {0.0, kOtherTrack}) {
      quad(centre - 1.7, centre + 1.7, near, far, 0.0, shade(kBallast, far));
      if (far - camera_.s < 90) {
        const double first = std::ceil(near / 0.65) * 0.65;
        for (double s = first; s < far; s += 0.65)
          quad(centre - 1.1, centre + 1.1, s, s + 0.22, 0.02, shade(kSleeper, s));
      }
      quad(centre - 0.79, centre - 0.72, near, far, 0.05, shade(kRail, far));
      quad(centre + 0.72, centre + 0.79, near, far, 0.05, shade(kRail, far));
    }
  }
}

void ViewRenderer::drawTunnelMouth() {
  const double s = layout_.tunnel.from;
  // The hill the tunnel runs through: a trapezoid rising 35 m over the portal.
  const double base = railY(s);
  const double outline[6][2] = {{-420, -1}, {-420, 2}, {-70, 30}, {90, 30}, {420, 2}, {420, -1}};
  Point hill[6];
  for (int k = 0; k < 6; ++k)
    if (!project(outline[k][0], base + outline[k][1], s, hill[k]))
      return;
  fillPolygon(hill, 6, haze(kMountain, s - camera_.s));
  wall(-2.6, kOtherTrack + 2.6, s, 0, 6.8, 0x0A0A0A);
}

void ViewRenderer::drawObjects(double from, double to, int frame) {
  struct Item {
    double s;
    std::function<void()> draw;
  };
  std::vector<Item> items;
  auto within = [&](double s) { return s > from && s < to; };

  for (double s = std::ceil(from / kPoleSpacing) * kPoleSpacing; s < to; s += kPoleSpacing) {
    if (s > layout_.tunnel.from - 2 && s < layout_.tunnel.to + 2)
      continue;
    items.push_back({s, [this, s] {
                       const std::uint32_t c = haze(kPole, s - camera_.s);
                       wall(-3.3, -3.05, s, 0, 6.6, c);
                       wall(kOtherTrack + 3.05, kOtherTrack + 3.3, s, 0, 6.6, c);
                       wall(-3.3, kOtherTrack + 3.3, s, 6.3, 6.45, c);
                       // Contact wires to the next pole.
                       for (const double x : {0.0, kOtherTrack}) {
                         Point a;
                         Point b;
                         const double next = s - kPoleSpacing;
                         if (project(x, railY(s) + 5.4, s, a) &&
                             project(x, railY(next) + 5.4, std::max(next, camera_.s + kNear), b)) {
                           const int steps = static_cast<int>(std::abs(b.y - a.y)) + 1;
                           for (int k = 0; k <= steps; ++k) {
                             const double t = static_cast<double>(k) / steps;
                             fillSpan(static_cast<int>(a.y + (b.y - a.y) * t),
                                      a.x + (b.x - a.x) * t, a.x + (b.x - a.x) * t + 1, kWire);
                           }
                         }
                       }
                     }});
  }

  for (const StationSite& station : layout_.stations) {
    const double start = station.stop - kPlatformBefore;
    const double end = station.stop + kPlatformBeyond;
    if (end < from || start > to)
      continue;
    const double farEnd = std::min(end, to);
    items.push_back(
        {farEnd, [this, start, farEnd] {
           const double a = std::max(start, camera_.s + kNear);
           if (farEnd <= a)
             return;
           Point p[4];
           const double top = railY(a) + 1.1;
           if (project(-1.6, railY(a), a, p[0]) && project(-1.6, top, a, p[1]) &&
               project(-1.6, top, farEnd, p[2]) && project(-1.6, railY(farEnd), farEnd, p[3]))
             fillPolygon(p, 4, kPlatformFace);
           quad(-7.0, -1.6, a, farEnd, 1.1, kPlatformTop);
           quad(-2.2, -1.95, a, farEnd, 1.11, kTactile);
           // The near end wall, seen while the platform begins ahead.
           if (a == start && project(-7.0, railY(a), a, p[0]) && project(-1.6, railY(a), a, p[1]) &&
               project(-1.6, railY(a) + 1.1, a, p[2]) && project(-7.0, railY(a) + 1.1, a, p[3]))
             fillPolygon(p, 4, kPlatformFace);
         }});
    for (const double offset : {-80.0, -45.0, -12.0}) {
      const double s = station.stop + offset;
      if (!within(s))
        continue;
      const std::string roman = station.roman;
      items.push_back({s, [this, s, roman] {
                         board(-4.35, -4.25, s, 1.1, 3.4, kPole);
                         board(-2.55, -2.45, s, 1.1, 3.4, kPole);
                         board(-4.6, -2.2, s, 2.6, 3.3, 0xF4F4F0);
                         board(-4.6, -2.2, s, 2.6, 2.7, 0x1E6ED2);
                         drawText(roman.c_str(), -3.4, s, 3.18, 0.36, 0x101010);
                       }});
    }
    const double boardAt = station.stop + kStopBoardAhead;
    if (within(boardAt))
      items.push_back({boardAt, [this, boardAt] {
                         board(-2.05, -1.95, boardAt, 1.1, kStopBoardBottom, kPole);
                         wall(-2.3, -1.7, boardAt, kStopBoardBottom, kStopBoardBottom + 0.6,
                              kStopBoardColour);
                       }});
  }

  for (const double s : layout_.signals) {
    if (!within(s))
      continue;
    items.push_back({s, [this, s] {
                       board(-2.5, -2.3, s, 0, 4.8, kPole);
                       board(-2.75, -2.05, s, 3.4, 5.0, 0x141414);
                       Point lamp;
                       if (project(-2.4, railY(s) + 3.75, s, lamp)) {
                         const double r = std::max(1.0, focal_ * 0.14 / (s - camera_.s));
                         for (int dy = -static_cast<int>(r); dy <= static_cast<int>(r); ++dy) {
                           const double half = std::sqrt(std::max(0.0, r * r - dy * dy));
                           fillSpan(static_cast<int>(lamp.y) + dy, lamp.x - half, lamp.x + half,
                                    0x30FF70);
                         }
                       }
                     }});
  }

  for (const LimitStretch& limit : layout_.limits) {
    const double s = limit.from;
    if (!within(s))
      continue;
    const std::string number = std::to_string(limit.speed);
    items.push_back({s, [this, s, number] {
                       board(-2.85, -2.75, s, 0, 2.0, kPole);
                       board(-3.25, -2.35, s, 2.0, 2.9, 0xD02020);
                       board(-3.15, -2.45, s, 2.1, 2.8, 0xFAFAFA);
                       drawText(number.c_str(), -2.8, s, 2.66, 0.4, 0x101010);
                     }});
  }

  if (within(layout_.whistleBoard)) {
    const double s = layout_.whistleBoard;
    items.push_back({s, [this, s] {
                       board(-2.75, -2.65, s, 0, 1.8, kPole);
                       board(-3.0, -2.4, s, 1.8, 2.4, 0xFAFAFA);
                       drawText("W", -2.7, s, 2.28, 0.42, 0x101010);
                     }});
  }

  for (const double c : layout_.crossings) {
    if (c + 4 < from || c - 4 > to)
      continue;
    items.push_back({c + 4, [this, c, frame] {
                       quad(-40, 40, c - 3.5, c + 3.5, 0.07, haze(kRoad, c - camera_.s));
                       quad(-40, 40, c - 3.5, c - 3.3, 0.08, 0xE0E0E0);
                       quad(-40, 40, c + 3.3, c + 3.5, 0.08, 0xE0E0E0);
                       // The rails show through the road.
                       for (const double centre : {0.0, kOtherTrack}) {
                         quad(centre - 0.79, centre - 0.72, c - 3.5, c + 3.5, 0.09, kRail);
                         quad(centre + 0.72, centre + 0.79, c - 3.5, c + 3.5, 0.09, kRail);
                       }
                     }});
    const double post = c - 4.5;
    if (!within(post))
      continue;
    items.push_back({post, [this, post, frame] {
                       const bool left = (frame / 5) % 2 == 0;
                       for (const double x : {-3.2, kOtherTrack + 3.2}) {
                         for (int band = 0; band < 6; ++band)
                           board(x - 0.08, x + 0.08, post, band * 0.5, band * 0.5 + 0.5,
                                 band % 2 ? 0x101010 : 0xF0D020);
                         board(x - 0.7, x + 0.7, post, 3.0, 3.15, 0xF0D020);
                         board(x - 0.55, x - 0.25, post, 2.3, 2.6, left ? 0xFF2020 : 0x501010);
                         board(x + 0.25, x + 0.55, post, 2.3, 2.6, left ? 0x501010 : 0xFF2020);
                       }
                     }});
  }

  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.s > b.s; });
  for (const Item& item : items)
    item.draw();
}

const std::vector<std::uint8_t>& ViewRenderer::render(double s, int frame) {
  camera_.s = s;
  camera_.height = railY(s) + kEyeHeight;
  camera_.slope = layout_.gradientAt(s) / 1000.0;
  const Stretch tunnel = layout_.tunnel;
  const double end = s + kViewRange;

  if (s >= tunnel.from && s < tunnel.to) {
    drawSky(true);
    if (tunnel.to < end) {
      wall(-2.6, kOtherTrack + 2.6, tunnel.to, 0, 6.8, kSkyLow);
      drawTrack(tunnel.to, std::min(end, tunnel.to + 60), false);
    }
    drawTrack(s, std::min(end, tunnel.to), true);
    for (double lamp = std::ceil(s / 20.0) * 20.0 + 20.0; lamp < std::min(end, tunnel.to);
         lamp += 20.0)
      wall(-2.7, -2.5, lamp, 3.0, 3.15, 0xF0E0A0);
  } else if (s < tunnel.from && tunnel.from < end) {
    drawSky(false);
    drawTunnelMouth();
    if (tunnel.to < end)
      wall(-2.0, kOtherTrack + 2.0, tunnel.to, 0.3, 5.5, kSkyLow);
    drawTrack(tunnel.from, std::min(end, tunnel.to), true);
    drawTrack(s, tunnel.from, false);
    drawObjects(s, tunnel.from, frame);
  } else {
    drawSky(false);
    drawTrack(s, end, false);
    drawObjects(s, end, frame);
  }

  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    rgb_[3 * i] = static_cast<std::uint8_t>(pixels_[i] >> 16);
    rgb_[3 * i + 1] = static_cast<std::uint8_t>(pixels_[i] >> 8);
    rgb_[3 * i + 2] = static_cast<std::uint8_t>(pixels_[i]);
  }
  return rgb_;
}

}  // namespace kestro::demo
