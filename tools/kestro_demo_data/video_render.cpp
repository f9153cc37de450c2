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
constexpr std::uint32_t kHill = 0x4F6E52;
constexpr std::uint32_t kWater = 0x3E6E9A;
constexpr std::uint32_t kGirder = 0x7A3428;
constexpr std::uint32_t kBuilding = 0xD8D0C0;
constexpr std::uint32_t kRoof = 0x4A4E58;
constexpr std::uint32_t kWindow = 0x5A6E80;
constexpr std::uint32_t kTrainBody = 0xC8CCD0;
constexpr std::uint32_t kTrainBand = 0x2E8B57;
// The curves are integrated in steps of a metre from here, m.
constexpr double kLateralOrigin = -100.0;

// A fixed pseudo-random number for a cell of scenery: the same picture every run.
std::uint32_t scatter(long cell, std::uint32_t salt) {
  auto h = static_cast<std::uint32_t>(cell) * 2654435761u ^ (salt * 40503u + 0x9E3779B9u);
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return h;
}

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
      outWidth_(width),
      outHeight_(height),
      width_(width * kSupersample),
      height_(height * kSupersample),
      // 60 degrees across the picture; the horizon lies above the middle because the
      // camera looks slightly down at the track.
      focal_(width_ / 2.0 / std::tan(30.0 * 3.14159265358979 / 180.0)),
      horizon_(height_ * 2 / 5),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)),
      rgb_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
  // Large enough that a board a few metres away is drawn from more pixels than it
  // covers.
  for (const StationSite& station : layout.stations)
    lettering_.push_back({letteringOf(renderText(station.name, 112)),
                          letteringOf(renderText(station.kana, 48)),
                          letteringOf(renderText(station.roman, 48))});
  const auto cells = static_cast<std::size_t>(layout.length - kLateralOrigin + 2 * kViewRange);
  lateral_.assign(cells, 0.0);
  heading_.assign(cells, 0.0);
  for (std::size_t i = 1; i < cells; ++i) {
    const double s = kLateralOrigin + static_cast<double>(i);
    double bend = 0;
    for (const CurveStretch& curve : layout.curves)
      if (s > curve.from && s <= curve.to)
        bend = 1.0 / curve.radius;
    heading_[i] = heading_[i - 1] + bend;
    lateral_[i] = lateral_[i - 1] + (heading_[i - 1] + heading_[i]) / 2;
  }
}

double ViewRenderer::lateralAt(double s) const {
  const double cell = std::clamp(s - kLateralOrigin, 0.0, static_cast<double>(lateral_.size() - 2));
  const auto i = static_cast<std::size_t>(cell);
  const double t = cell - static_cast<double>(i);
  return lateral_[i] * (1 - t) + lateral_[i + 1] * t;
}

double ViewRenderer::headingAt(double s) const {
  const double cell = std::clamp(s - kLateralOrigin, 0.0, static_cast<double>(heading_.size() - 1));
  return heading_[static_cast<std::size_t>(cell)];
}

double ViewRenderer::railY(double s) const {
  return layout_.elevationAt(s);
}

ViewRenderer::Lettering ViewRenderer::letteringOf(const TextBitmap& text) {
  Lettering out;
  if (text.empty())
    return out;
  out.width = text.width;
  out.height = text.height;
  const auto stride = static_cast<std::size_t>(text.width) + 1;
  out.sums.assign(stride * (static_cast<std::size_t>(text.height) + 1), 0.0);
  for (int y = 0; y < text.height; ++y)
    for (int x = 0; x < text.width; ++x) {
      const std::size_t i =
          static_cast<std::size_t>(y + 1) * stride + static_cast<std::size_t>(x + 1);
      out.sums[i] =
          text.at(x, y) / 255.0 + out.sums[i - 1] + out.sums[i - stride] - out.sums[i - stride - 1];
    }
  return out;
}

// The coverage summed over [0, u) x [0, v), interpolated between the pixel corners.
double ViewRenderer::Lettering::sumTo(double u, double v) const {
  u = std::clamp(u, 0.0, static_cast<double>(width));
  v = std::clamp(v, 0.0, static_cast<double>(height));
  const int x = std::min(static_cast<int>(u), width - 1);
  const int y = std::min(static_cast<int>(v), height - 1);
  const double fx = u - x;
  const double fy = v - y;
  const auto stride = static_cast<std::size_t>(width) + 1;
  auto at = [&](int cx, int cy) {
    return sums[static_cast<std::size_t>(cy) * stride + static_cast<std::size_t>(cx)];
  };
  return (at(x, y) * (1 - fx) + at(x + 1, y) * fx) * (1 - fy) +
         (at(x, y + 1) * (1 - fx) + at(x + 1, y + 1) * fx) * fy;
}

bool ViewRenderer::drawLettering(const Lettering& text, double xCentre, double s, double yBottom,
                                 double height, double maxWidth, std::uint32_t colour) {
  if (text.empty())
    return false;
  double width = height * text.width / text.height;
  if (width > maxWidth) {
    height *= maxWidth / width;
    width = maxWidth;
  }
  const double base = railY(s);
  Point topLeft;
  Point bottomRight;
  if (!project(xCentre - width / 2, base + yBottom + height, s, topLeft) ||
      !project(xCentre + width / 2, base + yBottom, s, bottomRight))
    return true;
  const double spanX = bottomRight.x - topLeft.x;
  const double spanY = bottomRight.y - topLeft.y;
  if (spanX < 0.5 || spanY < 0.5)
    return true;
  // Lettering pixels per picture pixel.
  const double du = text.width / spanX;
  const double dv = text.height / spanY;
  const std::uint32_t shade = haze(colour, s - camera_.s);
  const int x0 = std::max(0, static_cast<int>(std::floor(topLeft.x)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(bottomRight.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(topLeft.y)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(bottomRight.y)));
  for (int y = y0; y < y1; ++y) {
    const double v0 = (y - topLeft.y) * dv;
    const double v1 = v0 + dv;
    auto* row = &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)];
    for (int x = x0; x < x1; ++x) {
      const double u0 = (x - topLeft.x) * du;
      const double u1 = u0 + du;
      const double ink =
          text.sumTo(u1, v1) - text.sumTo(u0, v1) - text.sumTo(u1, v0) + text.sumTo(u0, v0);
      const double share = std::clamp(ink / (du * dv), 0.0, 1.0);
      if (share > 0.004)
        row[x] = mix(row[x], shade, share);
    }
  }
  return true;
}

// A station's name board across the platform: the name in kanji over its reading in
// kana and in roman letters, on a white plate with the line's blue band along its foot.
void ViewRenderer::drawNameBoard(std::size_t station, double xCentre, double s) {
  const double half = 1.2;
  board(xCentre - half + 0.15, xCentre - half + 0.25, s, 1.1, 3.5, kPole);
  board(xCentre + half - 0.25, xCentre + half - 0.15, s, 1.1, 3.5, kPole);
  board(xCentre - half, xCentre + half, s, 2.5, 3.5, 0xF4F4F0);
  board(xCentre - half, xCentre + half, s, 2.5, 2.64, 0x1E6ED2);
  const StationLettering& text = lettering_[station];
  const std::string& roman = layout_.stations[station].roman;
  if (!drawLettering(text.name, xCentre, s, 3.04, 0.36, 2.0, 0x101010)) {
    // Without the Japanese font, the roman name in the block font alone.
    drawText(roman.c_str(), xCentre, s, 3.18, 0.36, 0x101010);
    return;
  }
  drawLettering(text.kana, xCentre, s, 2.86, 0.12, 1.6, 0x303030);
  drawLettering(text.roman, xCentre, s, 2.7, 0.1, 1.6, 0x303030);
}

bool ViewRenderer::project(double x, double y, double s, Point& out) const {
  const double z = s - camera_.s;
  // Clipped shapes start at exactly kNear; rounding must not drop them.
  if (z < kNear - 1e-6)
    return false;
  const double rel = y - camera_.height - camera_.slope * z;
  // Curves: the line's sideways offset ahead, seen along the camera's heading.
  const double across = x + lateralAt(s) - cameraLateral_ - cameraHeading_ * z;
  out.x = width_ / 2.0 + focal_ * across / z;
  out.y = horizon_ - focal_ * rel / z;
  return true;
}

void ViewRenderer::fillSpan(int y, double xa, double xb, std::uint32_t colour) {
  if (y < 0 || y >= height_)
    return;
  if (xa > xb)
    std::swap(xa, xb);
  // Thin things (rails far away) keep at least a third of a picture pixel's weight.
  constexpr double kThinnest = 0.34 * kSupersample;
  if (xb - xa < kThinnest) {
    const double mid = (xa + xb) / 2;
    xa = mid - kThinnest / 2;
    xb = mid + kThinnest / 2;
  }
  auto* row = &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)];
  // Edge pixels take the share of them the span covers: the edges are anti-aliased
  // across the row.
  const int first = static_cast<int>(std::floor(xa));
  const int last = static_cast<int>(std::floor(xb));
  auto blend = [&](int x, double share) {
    if (x < 0 || x >= width_ || share <= 0)
      return;
    std::uint32_t& p = row[x];
    p = share >= 1 ? colour : mix(p, colour, share);
  };
  if (first == last) {
    blend(first, xb - xa);
    return;
  }
  blend(first, first + 1 - xa);
  blend(last, xb - last);
  const int a = std::max(first + 1, 0);
  const int b = std::min(last, width_);
  if (a < b)
    std::fill(row + a, row + b, colour);
}

void ViewRenderer::side(double x, double s0, double s1, double y0, double y1,
                        std::uint32_t colour) {
  s0 = std::max(s0, camera_.s + kNear);
  if (s1 <= s0)
    return;
  Point p[4];
  if (project(x, railY(s0) + y0, s0, p[0]) && project(x, railY(s0) + y1, s0, p[1]) &&
      project(x, railY(s1) + y1, s1, p[2]) && project(x, railY(s1) + y0, s1, p[3]))
    fillPolygon(p, 4, colour);
}

void ViewRenderer::strip(double xa0, double xa1, double s0, double xb0, double xb1, double s1,
                         double y, std::uint32_t colour) {
  const double near = camera_.s + kNear;
  if (s1 <= near)
    return;
  if (s0 < near) {
    const double t = (near - s0) / (s1 - s0);
    xa0 += (xb0 - xa0) * t;
    xa1 += (xb1 - xa1) * t;
    s0 = near;
  }
  Point p[4];
  if (project(xa0, railY(s0) + y, s0, p[0]) && project(xa1, railY(s0) + y, s0, p[1]) &&
      project(xb1, railY(s1) + y, s1, p[2]) && project(xb0, railY(s1) + y, s1, p[3]))
    fillPolygon(p, 4, colour);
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
  drawHills();
}

void ViewRenderer::drawHills() {
  const double line = horizon_ + focal_ * camera_.slope;
  // Two ridges far away: they turn with the camera's heading and do not come nearer.
  const double pan = focal_ * cameraHeading_;
  for (int ridge = 0; ridge < 2; ++ridge) {
    const std::uint32_t colour = mix(kHill, kSkyLow, ridge == 0 ? 0.55 : 0.3);
    const double scale = ridge == 0 ? 1.0 : 0.7;
    for (int x = 0; x < width_; ++x) {
      const double u = (x + pan * (ridge == 0 ? 0.6 : 1.0)) / width_;
      const double rise =
          kSupersample * scale *
          (18 + 14 * std::sin(u * 7.1 + ridge * 2.0) + 9 * std::sin(u * 17.3 + 1.3 + ridge) +
           4 * std::sin(u * 41.0 + ridge * 0.7));
      const double top = line - std::max(2.0 * kSupersample, rise);
      for (int y = std::max(0, static_cast<int>(std::floor(top)));
           y < std::min(height_, static_cast<int>(std::lround(line)) + 1); ++y) {
        std::uint32_t& p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                   static_cast<std::size_t>(x)];
        const double share = std::clamp(y + 1 - top, 0.0, 1.0);
        // Lit from the upper left: the slopes' upper parts are a little lighter.
        const std::uint32_t shaded =
            mix(colour, 0x000000, 0.08 * (y - top) / (30.0 * kSupersample));
        p = mix(p, shaded, share);
      }
    }
  }
}

void ViewRenderer::drawGround(double from, double to) {
  for (const double b : layout_.bridges)
    if (b + 12 > from && b - 12 < to) {
      quad(-400, 400, b - 9, b + 9, -3.0, haze(kWater, b - camera_.s));
      quad(-400, 400, b - 10, b - 9, -2.0, haze(0x6E6450, b - camera_.s));
      quad(-400, 400, b + 9, b + 10, -2.0, haze(0x6E6450, b - camera_.s));
    }
  // The branch of the junction: it leaves the down track to the left; in the up view it
  // joins the other track from the right.
  const bool down = layout_.direction == Direction::Down;
  for (const double sw : layout_.switches) {
    auto offset = [&](double s) {
      const double d = down ? s - sw : sw - s;
      if (d <= 0)
        return 0.0;
      const double curve = d < 50 ? d * d / 500 : 5 + (d - 50) * 0.2;
      return down ? -curve : kOtherTrack + curve;
    };
    const double a = std::max(from, down ? sw : sw - 400);
    const double b = std::min(to, down ? sw + 400 : sw);
    for (double s0 = a; s0 < b; s0 += 3) {
      const double s1 = std::min(b, s0 + 3);
      const double x0 = offset(s0);
      const double x1 = offset(s1);
      strip(x0 - 1.7, x0 + 1.7, s0, x1 - 1.7, x1 + 1.7, s1, 0.0, haze(kBallast, s1 - camera_.s));
      if (s1 - camera_.s < 90)
        for (double t = std::ceil(s0 / 0.65) * 0.65; t < s1; t += 0.65) {
          const double x = offset(t);
          strip(x - 1.1, x + 1.1, t, x - 1.1, x + 1.1, t + 0.22, 0.02, kSleeper);
        }
      for (const double rail : {-0.755, 0.755})
        strip(x0 + rail - 0.035, x0 + rail + 0.035, s0, x1 + rail - 0.035, x1 + rail + 0.035, s1,
              0.05, haze(kRail, s1 - camera_.s));
    }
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
  const double bufferAt = layout_.stations.back().stop + kBufferStopBeyond;

  for (double s = std::ceil(from / kPoleSpacing) * kPoleSpacing; s < to; s += kPoleSpacing) {
    if ((s > layout_.tunnel.from - 2 && s < layout_.tunnel.to + 2) || s > bufferAt - 3)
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
                                      a.x + (b.x - a.x) * t,
                                      a.x + (b.x - a.x) * t + 0.8 * kSupersample, kWire);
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
    // The other track's platform, beyond it on the right.
    items.push_back({farEnd, [this, start, farEnd] {
                       const double a = std::max(start, camera_.s + kNear);
                       if (farEnd <= a)
                         return;
                       const double edge = kOtherTrack + 1.6;
                       side(edge, a, farEnd, 0, 1.1, kPlatformFace);
                       quad(edge, edge + 5.4, a, farEnd, 1.1, kPlatformTop);
                       quad(edge + 0.35, edge + 0.6, a, farEnd, 1.11, kTactile);
                       if (a == start)
                         wall(edge, edge + 5.4, a, 0, 1.1, mix(kPlatformFace, 0x000000, 0.2));
                     }});
    // Shelters on both platforms and the station building behind the left one, with
    // its faces shaded by their side to the light.
    for (const double x : {-4.6, kOtherTrack + 4.2}) {
      const double s0 = station.stop - 62;
      const double s1 = station.stop - 22;
      if (s1 < from || s0 > to)
        continue;
      items.push_back({s0, [this, x, s0, s1] {
                         for (double post = s0; post <= s1; post += 10)
                           board(x - 0.08, x + 0.08, post, 1.1, 3.3, kPole);
                         side(x - 1.3, s0, s1, 3.25, 3.5, haze(0x3A3E46, s0 - camera_.s));
                         quad(x - 1.4, x + 1.4, s0, s1, 3.5, haze(kRoof, s0 - camera_.s));
                         wall(x - 1.4, x + 1.4, std::max(s0, camera_.s + kNear), 3.25, 3.5,
                              0x30343A);
                       }});
    }
    {
      const double s0 = station.stop - 88;
      const double s1 = station.stop - 40;
      if (s1 > from && s0 < to)
        items.push_back({s0, [this, s0, s1] {
                           const double near = -8.0;
                           side(near, s0, s1, 0, 6.0,
                                haze(mix(kBuilding, 0, 0.12), s0 - camera_.s));
                           for (double w = s0 + 3; w + 2 < s1; w += 5) {
                             side(near + 0.01, w, w + 2, 1.2, 2.6, haze(kWindow, w - camera_.s));
                             side(near + 0.01, w, w + 2, 3.6, 5.0, haze(kWindow, w - camera_.s));
                           }
                           if (s0 > camera_.s + kNear) {
                             board(-18.0, near, s0, 0, 6.0, kBuilding);
                             for (double w = -16.5; w < near - 1; w += 3)
                               board(w, w + 1.6, s0, 3.6, 5.0, kWindow);
                             board(-13.5, -11.0, s0, 0, 2.6, 0x6A5040);
                           }
                           side(near + 0.6, s0, s1, 6.0, 6.6, haze(kRoof, s0 - camera_.s));
                           wall(-18.6, near + 0.6, std::max(s0, camera_.s + kNear), 6.0, 6.6,
                                haze(darken(kRoof), s0 - camera_.s));
                         }});
    }
    const auto index = static_cast<std::size_t>(&station - layout_.stations.data());
    for (const double offset : {-80.0, -45.0, -12.0}) {
      const double s = station.stop + offset;
      if (!within(s))
        continue;
      items.push_back({s, [this, s, index] {
                         drawNameBoard(index, -3.4, s);
                         drawNameBoard(index, kOtherTrack + 3.4, s);
                       }});
    }
    const double boardAt = station.stop + kStopBoardAhead;
    if (within(boardAt))
      items.push_back({boardAt, [this, boardAt] {
                         board(-2.05, -1.95, boardAt, 1.1, kStopBoardBottom, kPole);
                         wall(-2.3, -1.7, boardAt, kStopBoardBottom, kStopBoardBottom + 0.6,
                              kStopBoardColour);
                         // The car count the board stands for.
                         drawText("4", -2.0, boardAt, kStopBoardBottom + 0.5, 0.36, 0x101010);
                       }});
  }

  for (const double s : layout_.signals) {
    if (!within(s))
      continue;
    const std::uint32_t lit = heldSignal_ && *heldSignal_ == s ? 0xFF3030 : 0x30FF70;
    items.push_back(
        {s, [this, s, lit] {
           board(-2.5, -2.3, s, 0, 4.8, kPole);
           board(-2.75, -2.05, s, 3.4, 5.0, 0x141414);
           Point lamp;
           if (project(-2.4, railY(s) + 3.75, s, lamp)) {
             const double r = std::max(1.0 * kSupersample, focal_ * 0.14 / (s - camera_.s));
             for (int dy = -static_cast<int>(r); dy <= static_cast<int>(r); ++dy) {
               const double half = std::sqrt(std::max(0.0, r * r - dy * dy));
               fillSpan(static_cast<int>(lamp.y) + dy, lamp.x - half, lamp.x + half, lit);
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

  // Trees and houses beside the line, away from stations, the tunnel, crossings and
  // bridges; a cell of 23 m holds at most one on each side.
  auto clearOf = [&](double s) {
    for (const StationSite& station : layout_.stations)
      if (s > station.stop - 140 && s < station.stop + 30)
        return false;
    for (const double c : layout_.crossings)
      if (std::abs(s - c) < 20)
        return false;
    for (const double b : layout_.bridges)
      if (std::abs(s - b) < 25)
        return false;
    return !(s > layout_.tunnel.from - 60 && s < layout_.tunnel.to + 10) && s < bufferAt - 10;
  };
  constexpr double kCell = 23.0;
  for (long cell = static_cast<long>(std::floor(from / kCell));
       static_cast<double>(cell) * kCell < to; ++cell) {
    for (const int sideOf : {-1, 1}) {
      const std::uint32_t h = scatter(cell, sideOf > 0 ? 7u : 3u);
      const double s = static_cast<double>(cell) * kCell + static_cast<double>(h % 17);
      if (!within(s) || !clearOf(s) || h % 7 == 0)
        continue;
      const double away = 9.0 + static_cast<double>((h >> 8) % 22);
      const double x = sideOf < 0 ? -away : kOtherTrack + away;
      if ((h >> 4) % 5 == 0) {
        const std::uint32_t wallColour = ((h >> 12) % 2) ? 0xE8E0D0 : 0xC9B89A;
        const std::uint32_t roofColour = ((h >> 13) % 3) == 0 ? 0x8A3A30 : 0x3E4A5E;
        items.push_back({s, [this, x, s, sideOf, wallColour, roofColour] {
                           const double w = 4.0;
                           const double nearX = sideOf < 0 ? x + w : x - w;
                           const double d = s - camera_.s;
                           side(nearX, s, s + 8, 0, 4.5, haze(mix(wallColour, 0, 0.18), d));
                           side(nearX + 0.01 * sideOf, s + 2, s + 3.5, 1.5, 3.0, haze(kWindow, d));
                           Point roof[4];
                           const double base = railY(s);
                           const double over = sideOf < 0 ? 0.4 : -0.4;
                           if (project(nearX + over, base + 4.5, s, roof[0]) &&
                               project(x, base + 6.8, s, roof[1]) &&
                               project(x, base + 6.8, s + 8, roof[2]) &&
                               project(nearX + over, base + 4.5, s + 8, roof[3]))
                             fillPolygon(roof, 4, haze(roofColour, d));
                           if (d > kNear) {
                             board(x - w, x + w, s, 0, 4.5, wallColour);
                             board(x - 1.5, x + 0.5, s, 1.5, 3.0, kWindow);
                             Point gable[3];
                             if (project(x - w - 0.4, base + 4.5, s, gable[0]) &&
                                 project(x + w + 0.4, base + 4.5, s, gable[1]) &&
                                 project(x, base + 6.8, s, gable[2]))
                               fillPolygon(gable, 3, haze(mix(wallColour, 0, 0.08), d));
                           }
                         }});
      } else {
        const double height = 5.0 + static_cast<double>((h >> 16) % 5);
        const std::uint32_t leaf = mix(0x2F5E2A, 0x4C7A30, static_cast<double>((h >> 20) % 8) / 8);
        items.push_back(
            {s, [this, x, s, height, leaf] {
               const double d = s - camera_.s;
               if (d < kNear)
                 return;
               board(x - 0.2, x + 0.2, s, 0, height * 0.5, 0x5A4030);
               // The crown: an octagon, its lit upper left a shade lighter.
               for (int layer = 0; layer < 2; ++layer) {
                 const double r = height * (layer == 0 ? 0.33 : 0.2);
                 const double cx = x - layer * r * 0.35;
                 const double cy = height * (layer == 0 ? 0.68 : 0.76);
                 Point crown[8];
                 bool ok = true;
                 for (int k = 0; k < 8 && ok; ++k) {
                   const double a = k * 3.14159265358979 / 4;
                   ok = project(cx + r * std::cos(a), railY(s) + cy + r * std::sin(a), s, crown[k]);
                 }
                 if (ok)
                   fillPolygon(crown, 8, haze(layer == 0 ? leaf : mix(leaf, 0xA0C060, 0.25), d));
               }
             }});
      }
    }
  }

  for (const double b : layout_.bridges) {
    if (b + 10 < from || b - 10 > to)
      continue;
    items.push_back({b - 10, [this, b] {
                       for (const double x : {-2.2, kOtherTrack + 2.2}) {
                         side(x, b - 10, b + 10, 0.2, 0.5, haze(kGirder, b - camera_.s));
                         side(x, b - 10, b + 10, 1.7, 2.0, haze(kGirder, b - camera_.s));
                         for (double post = b - 10; post <= b + 10; post += 2.5)
                           board(x - 0.1, x + 0.1, post, 0.2, 2.0, kGirder);
                       }
                     }});
  }

  if (within(bufferAt))
    items.push_back({bufferAt, [this, bufferAt] { drawBufferStop(bufferAt); }});

  // A train on the other track now and then, coming towards the camera.
  if (oncoming_) {
    const double front = *oncoming_;
    if (front + 60 > camera_.s + kNear && front < to)
      items.push_back(
          {std::max(front, camera_.s + kNear), [this, front] { drawOncomingTrain(front); }});
  } else if (!(camera_.s > layout_.tunnel.from - 450 && camera_.s < layout_.tunnel.to)) {
    const int phase = frame % 1100;
    const double front = camera_.s + 430 - 2.4 * (phase - 200);
    if (phase >= 200 && front > camera_.s + 1 - 60 && front < bufferAt - 80 && front < to)
      items.push_back(
          {std::max(front, camera_.s + kNear), [this, front] { drawOncomingTrain(front); }});
  }

  if (preceding_ && within(*preceding_)) {
    const double rear = *preceding_;
    items.push_back({rear, [this, rear] { drawPrecedingTrain(rear); }});
  }

  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.s > b.s; });
  for (const Item& item : items)
    item.draw();
}

void ViewRenderer::drawBufferStop(double at) {
  // A concrete end wall across both tracks, and a red and white beam on each track.
  board(-6.0, kOtherTrack + 6.0, at + 3, 0, 1.6, 0xA8A49C);
  board(-6.0, kOtherTrack + 6.0, at + 3, 1.6, 1.75, 0x8C8880);
  for (const double centre : {0.0, kOtherTrack}) {
    board(centre - 0.9, centre - 0.7, at, 0, 1.1, 0x303030);
    board(centre + 0.7, centre + 0.9, at, 0, 1.1, 0x303030);
    for (int k = 0; k < 6; ++k)
      board(centre - 1.2 + k * 0.4, centre - 0.8 + k * 0.4, at, 0.7, 1.0,
            k % 2 ? 0xF4F4F4 : 0xD02020);
  }
}

void ViewRenderer::drawOncomingTrain(double front) {
  constexpr double kLength = 60.0;  // three cars
  const double x0 = kOtherTrack - 1.45;
  const double x1 = kOtherTrack + 1.45;
  const double near = std::max(front, camera_.s + kNear);
  const double back = front + kLength;
  if (back <= near)
    return;
  const double d = near - camera_.s;
  side(x0, near, back, 1.0, 3.8, haze(mix(kTrainBody, 0, 0.12), d));
  side(x0 - 0.01, near, back, 1.3, 1.6, haze(kTrainBand, d));
  for (double w = front + 1.5; w + 1.2 < back; w += 2.5)
    if (w > near)
      side(x0 - 0.01, w, w + 1.2, 2.2, 3.1, haze(kWindow, w - camera_.s));
  for (double gap = front + 20; gap < back; gap += 20)
    if (gap > near)
      side(x0 - 0.02, gap - 0.3, gap + 0.3, 1.0, 3.8, haze(0x404040, gap - camera_.s));
  side(x0, near, back, 0.4, 1.0, haze(0x303030, d));
  if (front > camera_.s + kNear) {
    board(x0, x1, front, 0.4, 3.8, kTrainBody);
    board(x0, x1, front, 1.3, 1.6, kTrainBand);
    board(x0 + 0.3, x1 - 0.3, front, 2.2, 3.2, 0x203040);
    board(x0 + 0.25, x0 + 0.65, front, 1.0, 1.25, 0xFFF4C0);
    board(x1 - 0.65, x1 - 0.25, front, 1.0, 1.25, 0xFFF4C0);
  }
}

// Seen from behind on the camera's own track: the rear cab with its windows, the
// line's band, the lit tail lamps and the coupler, the roof edge over it.
void ViewRenderer::drawPrecedingTrain(double rear) {
  constexpr double kHalf = 1.45;
  const std::uint32_t body = 0xBCC2C8;
  board(-kHalf, kHalf, rear, 0.45, 3.75, body);
  board(-kHalf + 0.05, kHalf - 0.05, rear, 3.75, 3.95, mix(body, 0, 0.25));
  board(-kHalf, kHalf, rear, 0.45, 0.95, 0x34383C);
  board(-kHalf, kHalf, rear, 1.45, 1.75, 0x2060C0);
  board(-kHalf + 0.2, -0.35, rear, 2.1, 3.2, 0x1C2630);
  board(0.35, kHalf - 0.2, rear, 2.1, 3.2, 0x1C2630);
  board(-0.3, 0.3, rear, 1.9, 3.35, 0x2A3440);  // the gangway door
  for (const double x : {-kHalf + 0.25, kHalf - 0.6})
    board(x, x + 0.35, rear, 1.05, 1.3, 0xE02020);
  board(-0.18, 0.18, rear - 0.3, 0.6, 0.85, 0x202020);
}

const std::vector<std::uint8_t>& ViewRenderer::render(double s, int frame) {
  camera_.s = s;
  camera_.height = railY(s) + kEyeHeight;
  camera_.slope = layout_.gradientAt(s) / 1000.0;
  cameraLateral_ = lateralAt(s);
  cameraHeading_ = headingAt(s);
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
    // A train standing beyond the exit is seen through it.
    if (preceding_ && *preceding_ > tunnel.to && *preceding_ < end)
      drawPrecedingTrain(*preceding_);
  } else if (s < tunnel.from && tunnel.from < end) {
    drawSky(false);
    drawTunnelMouth();
    if (tunnel.to < end)
      wall(-2.0, kOtherTrack + 2.0, tunnel.to, 0.3, 5.5, kSkyLow);
    drawTrack(tunnel.from, std::min(end, tunnel.to), true);
    drawGround(s, tunnel.from);
    drawTrack(s, tunnel.from, false);
    drawObjects(s, tunnel.from, frame);
  } else {
    const double bufferAt = layout_.stations.back().stop + kBufferStopBeyond;
    drawSky(false);
    drawGround(s, end);
    drawTrack(s, std::min(end, bufferAt), false);
    drawObjects(s, end, frame);
  }

  // Each picture pixel is the mean of its block of the large picture.
  static_assert(kSupersample == 2);
  std::uint8_t* out = rgb_.data();
  const auto stride = static_cast<std::size_t>(width_);
  for (int y = 0; y < outHeight_; ++y) {
    const std::uint32_t* top = &pixels_[static_cast<std::size_t>(2 * y) * stride];
    const std::uint32_t* bottom = top + stride;
    for (int x = 0; x < outWidth_; ++x) {
      const std::uint32_t a = top[2 * x];
      const std::uint32_t b = top[2 * x + 1];
      const std::uint32_t c = bottom[2 * x];
      const std::uint32_t d = bottom[2 * x + 1];
      for (const int shift : {16, 8, 0})
        *out++ = static_cast<std::uint8_t>((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) +
                                            ((c >> shift) & 0xFF) + ((d >> shift) & 0xFF) + 2) /
                                           4);
    }
  }
  return rgb_;
}

}  // namespace kestro::demo
