#pragma once

#include <string>
#include <vector>

namespace kestro::demo {

// The fictional line as seen from one direction's cab: every distance is in metres from
// the start of that direction's recording, growing in the direction of travel. The
// physical line is one list in the down direction; the up direction mirrors it.
enum class Direction { Down, Up };

struct StationSite {
  std::string name;   // as the line file and the status texts show it
  std::string kana;   // reading for the voices
  std::string roman;  // as the name boards in the video show it
  double stop = 0;    // stop point of the train's front, m
};

struct Stretch {
  double from = 0;
  double to = 0;
};

struct SlopeStretch {
  double from = 0;
  double to = 0;
  double permil = 0;  // positive uphill in the direction of travel
};

struct LimitStretch {
  double from = 0;
  double to = 0;
  int speed = 0;  // km/h
};

// A curve of constant radius between two distances: positive radii bend to the right.
struct CurveStretch {
  double from = 0;
  double to = 0;
  double radius = 0;  // m
};

struct LineLayout {
  Direction direction = Direction::Down;
  double length = 0;                  // end of the recording, m
  std::vector<StationSite> stations;  // in the order the train reaches them
  Stretch tunnel;
  std::vector<double> crossings;  // centre of each level crossing's road
  std::vector<double> signals;    // signal posts
  std::vector<SlopeStretch> slopes;
  std::vector<LimitStretch> limits;
  std::vector<double> switches;  // sets of points
  double whistleBoard = 0;       // the whistle board before the tunnel
  std::vector<CurveStretch> curves;
  std::vector<double> bridges;  // centre of each river bridge

  // Track height above the start of the recording, m, from the gradients.
  double elevationAt(double s) const;
  double gradientAt(double s) const;  // per mille
};

// Platform extent around a stop point: the platform starts this far before the stop
// point and ends this far beyond it.
constexpr double kPlatformBefore = 105.0;
constexpr double kPlatformBeyond = 8.0;
// The stop position board stands this far beyond the stop point, beside the track.
constexpr double kStopBoardAhead = 4.0;
// The buffer stop at the end of the line stands this far beyond the terminus stop point.
constexpr double kBufferStopBeyond = 45.0;

LineLayout lineLayout(Direction direction);

}  // namespace kestro::demo
