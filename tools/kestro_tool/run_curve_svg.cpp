/*
 * Draws a line's profile as one SVG text, with the speed chart and the gradient strip sharing one
 * horizontal distance axis. The ranges of both axes are worked out first from the line, the
 * vehicle and the trace; Chart then turns metres and km/h into pixels for the drawing that
 * follows. Rows that hold a position go through metresAt, while distances are in cm and are just
 * divided by 100. SVG paints later elements over earlier ones, so the driven speed lies on top of
 * the station bands and the speed limits.
 */
#include "run_curve_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/clock.h"
#include "route/speed_profile.h"

namespace kestro::tool {
namespace {

// Picture geometry, px: the speed chart above, the gradient strip below it.
constexpr double kWidth = 1400;
constexpr double kLeft = 70;
constexpr double kRight = 30;
constexpr double kChartTop = 90;
constexpr double kChartHeight = 380;
// 90 + 380 + 40 = 510: the strip starts 40 px below the chart's bottom edge at 470, which leaves
// room for the signal marks and the tunnel bars.
constexpr double kStripTop = kChartTop + kChartHeight + 40;
constexpr double kStripHeight = 60;
// 510 + 60 + 80 = 650; the last 80 px hold the distance figures and the axis title.
constexpr double kHeight = kStripTop + kStripHeight + 80;

// Makes names from the data files fit for SVG text. It looks at each character once, so the
// ampersands it writes itself are not escaped again, as could happen with one replacement after
// another.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Fixed notation with one decimal: a stream's default format would turn 1234567 into 1.23457e+06.
// The buffer is ample for the pixels, metres and permil values written here.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// A round step for axis ticks: about count of them over span.
double tickStep(double span, int count) {
  // The span must be above 0 for the logarithm, which both callers ensure with a lower bound. For
  // a span of 3000 and a count of 10, raw is 300 and power is 100; 100 and 200 are too small, so
  // the step is 500 and the axis gets six intervals.
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double f : {1.0, 2.0, 5.0, 10.0}) {
    if (raw <= f * power)
      return f * power;
  }
  // Reached only if rounding in the logarithm leaves raw a little above ten times the power.
  return 10 * power;
}

// Maps metres and km/h to pixels inside the chart area. Values outside the range are held at its
// edge, so a stray row cannot draw beyond the axes. The caller must pass a top speed above 0,
// since y divides by it.
class Chart {
 public:
  // The length is raised to at least 1 m, so x does not divide by zero for a line without a speed
  // profile.
  Chart(double lengthM, double topSpeed) : lengthM_(std::max(lengthM, 1.0)), topSpeed_(topSpeed) {}

  // The drawing area is 1400 - 70 - 30 = 1300 px wide: on a line of 10000 m, 2500 m lies at 70 +
  // 1300 * 0.25 = 395.
  double x(double metres) const {
    return kLeft + (kWidth - kLeft - kRight) * std::clamp(metres / lengthM_, 0.0, 1.0);
  }
  // SVG counts y downwards, hence the 1 minus: speed 0 lies at 470 and the top speed at 90. With a
  // top of 100, a speed of 50 lies at 280.
  double y(double speed) const {
    return kChartTop + kChartHeight * (1 - std::clamp(speed / topSpeed_, 0.0, 1.0));
  }
  double lengthM() const { return lengthM_; }
  double topSpeed() const { return topSpeed_; }

 private:
  double lengthM_;
  double topSpeed_;
};

// Positions are not distances: the speed profile translates one into cm along the line, and the
// division gives metres.
double metresAt(const LineData& line, int pos) {
  return static_cast<double>(distanceAt(line.speedProfile, pos)) / 100;
}

}  // namespace

std::string runCurveSvg(const LineData& line, const VehicleParams* vehicle,
                        const std::vector<TracePoint>& trace) {
  // The axis ends where the speed profile does, unless the trace runs farther. Without that
  // extension the overrun would be squeezed onto the right edge by the clamp in Chart.
  double lengthM = 0;
  if (!line.speedProfile.empty())
    lengthM = static_cast<double>(line.speedProfile.back().endDistance) / 100;
  for (const TracePoint& p : trace)
    lengthM = std::max(lengthM, static_cast<double>(p.positionCm) / 100);
  double topSpeed = vehicle && vehicle->maxSpeed > 0 ? vehicle->maxSpeed : 0;
  for (const SpeedLimitRow& limit : line.speedLimits)
    topSpeed = std::max(topSpeed, static_cast<double>(limit.limitSpeed));
  for (const TracePoint& p : trace)
    topSpeed = std::max(topSpeed, static_cast<double>(std::fabs(p.speed)));
  // At least 20 km/h is assumed, so an empty line still gets a usable scale. For a top speed of 90
  // the raw step is 15, which becomes 20.
  const double speedStep = tickStep(std::max(topSpeed, 20.0), 6);
  // Rounds up to a whole number of steps, so the uppermost grid line falls on the chart's edge.
  // The added 1 keeps a curve off that edge when its speed is itself a multiple: with steps of 20,
  // 90 gives 100, but 100 gives 120.
  topSpeed = speedStep * std::ceil((std::max(topSpeed, 20.0) + 1) / speedStep);
  const Chart c(lengthM, topSpeed);

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" viewBox=\"0 0 " << kWidth << " " << kHeight
      << "\" font-family=\"Noto Sans CJK JP, sans-serif\" font-size=\"12\">\n";
  svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg << "<text x=\"" << kLeft << "\" y=\"28\" font-size=\"18\">" << escaped(line.lineName)
      << "</text>\n";

  // Axes with units.
  svg << "<g id=\"axes\" stroke=\"#888\" fill=\"#333\">\n";
  const double distanceStep = tickStep(c.lengthM(), 10);
  // The extra half metre keeps a tick that falls on the end of the axis from being lost to
  // rounding.
  for (double m = 0; m <= c.lengthM() + 0.5; m += distanceStep) {
    svg << "<line x1=\"" << number(c.x(m)) << "\" y1=\"" << kChartTop << "\" x2=\""
        << number(c.x(m)) << "\" y2=\"" << kStripTop + kStripHeight
        << "\" stroke-dasharray=\"2,4\" stroke=\"#ddd\"/>\n";
    // number() ends in a point and one digit; cutting two characters turns 1500.0 into 1500.
    svg << "<text x=\"" << number(c.x(m)) << "\" y=\"" << kStripTop + kStripHeight + 18
        << "\" text-anchor=\"middle\" stroke=\"none\">" << number(m).substr(0, number(m).size() - 2)
        << "</text>\n";
  }
  for (double v = 0; v <= c.topSpeed() + 0.5; v += speedStep) {
    svg << "<line x1=\"" << kLeft << "\" y1=\"" << number(c.y(v)) << "\" x2=\"" << kWidth - kRight
        << "\" y2=\"" << number(c.y(v)) << "\" stroke=\"#eee\"/>\n";
    svg << "<text x=\"" << kLeft - 8 << "\" y=\"" << number(c.y(v) + 4)
        << "\" text-anchor=\"end\" stroke=\"none\">" << static_cast<int>(v) << "</text>\n";
  }
  svg << "<line x1=\"" << kLeft << "\" y1=\"" << kChartTop + kChartHeight << "\" x2=\""
      << kWidth - kRight << "\" y2=\"" << kChartTop + kChartHeight << "\"/>\n";
  svg << "<line x1=\"" << kLeft << "\" y1=\"" << kChartTop << "\" x2=\"" << kLeft << "\" y2=\""
      << kChartTop + kChartHeight << "\"/>\n";
  svg << "<text x=\"" << (kLeft + kWidth - kRight) / 2 << "\" y=\"" << kStripTop + kStripHeight + 40
      << "\" text-anchor=\"middle\" stroke=\"none\">distance (m)"
      << "</text>\n";
  // The text is turned around its own anchor point, 18 and 280, so it stays in place beside the
  // axis.
  svg << "<text x=\"18\" y=\"" << kChartTop + kChartHeight / 2
      << "\" text-anchor=\"middle\" stroke=\"none\" transform=\"rotate(-90 18 "
      << kChartTop + kChartHeight / 2 << ")\">speed (km/h)</text>\n";
  svg << "<text x=\"" << kLeft - 8 << "\" y=\"" << kStripTop + kStripHeight / 2 + 4
      << "\" text-anchor=\"end\" stroke=\"none\">‰</text>\n";
  svg << "</g>\n";

  // Gradient strip: rising above its middle line, falling below, with the permil; the
  // tunnels as dark bars over it.
  svg << "<g id=\"gradients\">\n";
  const double middle = kStripTop + kStripHeight / 2;
  svg << "<line x1=\"" << kLeft << "\" y1=\"" << middle << "\" x2=\"" << kWidth - kRight
      << "\" y2=\"" << middle << "\" stroke=\"#999\"/>\n";
  for (const SlopeRow& slope : line.slopes) {
    const double permil = static_cast<double>(slope.gradient.value());
    const double x1 = c.x(metresAt(line, slope.fromPos));
    const double x2 = c.x(metresAt(line, slope.toPos));
    // The bar grows by 1.5 px per permil up to half the strip: 10 permil gives 15 px, and from 20
    // permil on it stays at 30 px. The figure beside it tells steeper slopes apart.
    const double h = std::min(kStripHeight / 2, std::fabs(permil) * 1.5);
    // A rectangle starts at its upper edge, so a rising slope begins h above the middle line and a
    // falling one on it. The minimum width of 1 px keeps very short slopes visible.
    svg << "<rect x=\"" << number(x1) << "\" y=\"" << number(permil > 0 ? middle - h : middle)
        << "\" width=\"" << number(std::max(x2 - x1, 1.0)) << "\" height=\"" << number(h)
        << "\" fill=\"#b9a77d\"/>\n";
    // The figure goes on the side of the middle line that the bar leaves free: below it for a
    // rise, above it otherwise.
    svg << "<text x=\"" << number((x1 + x2) / 2) << "\" y=\""
        << number(permil > 0 ? middle + 14 : middle - 6) << "\" text-anchor=\"middle\">"
        << number(permil) << "</text>\n";
  }
  svg << "</g>\n<g id=\"tunnels\">\n";
  for (const TunnelRow& tunnel : line.tunnels) {
    const double x1 = c.x(static_cast<double>(tunnel.entryDistance) / 100);
    const double x2 = c.x(static_cast<double>(tunnel.exitDistance) / 100);
    svg << "<rect x=\"" << number(x1) << "\" y=\"" << kStripTop - 12 << "\" width=\""
        << number(std::max(x2 - x1, 1.0)) << "\" height=\"8\" fill=\"#444\"/>\n";
  }
  svg << "</g>\n";

  // Speed limits as a stepped red line over their stretch.
  svg << "<g id=\"speed-limits\" stroke=\"#d22\" stroke-width=\"2\" fill=\"#d22\">\n";
  for (const SpeedLimitRow& limit : line.speedLimits) {
    // Rows with a limit of 0 or less, or of 999 and above, get neither a line nor a figure.
    if (limit.limitSpeed <= 0 || limit.limitSpeed >= 999)
      continue;
    const double x1 = c.x(metresAt(line, limit.fromPos));
    const double x2 = c.x(metresAt(line, limit.toPos));
    const double y = c.y(limit.limitSpeed);
    svg << "<line x1=\"" << number(x1) << "\" y1=\"" << number(y) << "\" x2=\"" << number(x2)
        << "\" y2=\"" << number(y) << "\"/>\n";
    svg << "<text x=\"" << number(x1) << "\" y=\"" << number(y - 5) << "\" stroke=\"none\">"
        << limit.limitSpeed << "</text>\n";
  }
  if (vehicle && vehicle->maxSpeed > 0) {
    svg << "<line x1=\"" << kLeft << "\" y1=\"" << number(c.y(vehicle->maxSpeed)) << "\" x2=\""
        << kWidth - kRight << "\" y2=\"" << number(c.y(vehicle->maxSpeed))
        << "\" stroke-dasharray=\"8,4\" stroke-width=\"1\"/>\n";
  }
  svg << "</g>\n";

  // Signals: a green mark on the distance axis at each signal's stop point.
  svg << "<g id=\"signals\" fill=\"#1a1\">\n";
  for (const SignalRow& signal : line.signals) {
    const double x = c.x(metresAt(line, signal.signalPos));
    const double y = kChartTop + kChartHeight;
    // The tip touches the distance axis and the mark hangs 10 px below it, clear of the curves in
    // the chart.
    svg << "<path d=\"M" << number(x) << " " << y << " l-5 10 h10 z\"/>\n";
  }
  svg << "</g>\n";

  // Stations: the stop point, the stop window as a band, the name in the line's own
  // script, and with a trace the time the train stood there against the timetable.
  svg << "<g id=\"stations\">\n";
  for (const StationData& station : line.stations) {
    const double stop = static_cast<double>(station.stopPointDistance) / 100;
    const double x = c.x(stop);
    const double x1 = c.x(static_cast<double>(station.frontMarkDistance) / 100);
    const double x2 = c.x(static_cast<double>(station.rearMarkDistance) / 100);
    // The band is at least 2 px wide: on a line of 13 km one pixel covers 10 m, so a window of 2 m
    // would be too thin to see.
    svg << "<rect x=\"" << number(x1) << "\" y=\"" << kChartTop << "\" width=\""
        << number(std::max(x2 - x1, 2.0)) << "\" height=\"" << kChartHeight
        << "\" fill=\"#4a7bd0\" fill-opacity=\"0.25\"/>\n";
    svg << "<line x1=\"" << number(x) << "\" y1=\"" << kChartTop - 6 << "\" x2=\"" << number(x)
        << "\" y2=\"" << kChartTop + kChartHeight << "\" stroke=\"#222\""
        << (station.kind == 1 ? " stroke-dasharray=\"4,3\"" : "") << "/>\n";
    svg << "<text class=\"station\" x=\"" << number(x) << "\" y=\"" << kChartTop - 30
        << "\" text-anchor=\"middle\" font-size=\"15\">" << escaped(station.name) << "</text>\n";
    std::string times = station.departTime > 0 ? "時刻表 " + timecalc(station.departTime) : "";
    // Arrival: the first rest near the stop point (none at the station the drive began
    // at); departure: the first moving row after the last rest there.
    std::optional<std::size_t> firstRest;
    std::optional<std::size_t> lastRest;
    // The whole trace is searched again for each station, because a train may come to rest more
    // than once near the same stop point.
    for (std::size_t r = 0; r < trace.size(); ++r) {
      const TracePoint& p = trace[r];
      const long double off = p.positionCm - static_cast<long double>(station.stopPointDistance);
      // Near means less than 30000 cm, or 300 m, to either side, so a train that missed the stop
      // window still gets its times. The speed must be exactly 0; creeping does not count as rest.
      if (p.speed == 0 && std::fabs(static_cast<double>(off)) < 30000) {
        firstRest = firstRest.value_or(r);
        lastRest = r;
      }
    }
    // A rest in row 0 is where the drive began, not an arrival. If rows 0 to 9 stand at a station
    // and row 10 moves, that station gets a departure from row 10 but no arrival.
    if (firstRest && *firstRest > 0 && trace[*firstRest].clockTicks)
      times += (times.empty() ? "" : " / ") + std::string("着 ") +
               timecalc(*trace[*firstRest].clockTicks);
    // If the trace ends while the train still stands here, there is no next row and so no
    // departure.
    if (lastRest && *lastRest + 1 < trace.size() && trace[*lastRest + 1].clockTicks)
      times += (times.empty() ? "" : " / ") + std::string("発 ") +
               timecalc(*trace[*lastRest + 1].clockTicks);
    if (!times.empty()) {
      svg << "<text class=\"station-times\" x=\"" << number(x) << "\" y=\"" << kChartTop - 12
          << "\" text-anchor=\"middle\" font-size=\"10\">" << escaped(times) << "</text>\n";
    }
  }
  svg << "</g>\n";

  // The driven speed, from the trace.
  if (!trace.empty()) {
    svg << "<polyline id=\"driven-speed\" fill=\"none\" stroke=\"#1f4fbf\" stroke-width=\"1.5\" "
           "points=\"";
    for (const TracePoint& p : trace) {
      // The sign of the speed is dropped, so a train rolling backwards is drawn above the axis as
      // well; topSpeed was found the same way.
      svg << number(c.x(static_cast<double>(p.positionCm) / 100)) << ","
          << number(c.y(static_cast<double>(std::fabs(p.speed)))) << " ";
    }
    svg << "\"/>\n";
  }

  // Legend.
  struct Key {
    const char* colour;
    const char* text;
  };
  std::vector<Key> keys = {{"#d22", "speed limit; dashed: the train's top speed"},
                           {"#4a7bd0", "station stop window"},
                           {"#1a1", "signal"},
                           {"#b9a77d", "gradient (‰)"},
                           {"#444", "tunnel"}};
  // The driven speed joins the legend under the same condition as its curve, so the legend does
  // not name a line that is absent.
  if (!trace.empty())
    keys.insert(keys.begin(), {"#1f4fbf", "driven speed (km/h)"});
  svg << "<g id=\"legend\">\n";
  // Starts 280 px into the drawing, to the right of the line's name, which shares this height.
  double lx = kLeft + 280;
  for (const Key& key : keys) {
    svg << "<rect x=\"" << lx << "\" y=\"18\" width=\"14\" height=\"10\" fill=\"" << key.colour
        << "\"/>\n<text x=\"" << lx + 18 << "\" y=\"27\">" << key.text << "</text>\n";
    // The entry for the speed limits has the longest text and gets a wider column. With a trace
    // the entries start at 350, 515, 785, 950, 1115 and 1280, within the width of 1400. The
    // std::string makes this a comparison of text; two const char pointers would be compared by
    // address.
    lx += key.colour == std::string("#d22") ? 270 : 165;
  }
  svg << "</g>\n</svg>\n";
  return svg.str();
}

}  // namespace kestro::tool
