/*
 * Picks a monitor layout and a distance origin from file names, and writes the monitor's distance,
 * date and clock into a scene. The two name tests yield the kinds of value that the view record
 * holds as trainMonitor and monitorFromOutwardEnd; the drawing function reads those from the
 * snapshot and appends text items to the scene.
 */
#include "view/train_monitor.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "view/scene_builder.h"

namespace kestro {
namespace {

// The monitor's surface lies at (0, 450) of the drawing area.
constexpr int kMonitorTop = 450;
constexpr std::uint32_t kDistanceColour = 0x666666;  // grey
constexpr std::uint32_t kDateColour = 0xEEEEEE;      // the date and the time after it
// The return leg's distances run on from the outward run's 64 km, cm.
constexpr long double kOutwardRunCm = 6400000;

// Pixels from the monitor's own top left corner, not the window's; clockPoints is a font size in
// points.
struct MonitorPlaces {
  int distanceX, distanceY, dateX, dateY, clockX, clockY, clockPoints;
};

constexpr MonitorPlaces kKz500{560, 116, 593, 117, 623, 113, 10};
constexpr MonitorPlaces kKz700{563, 93, 593, 94, 623, 93, 9};

// Points of a 96 dpi screen, as the window's fonts are given.
int pixelsOfPoints(int points) {
  // Adding 36, half the divisor, rounds a positive size to the nearest pixel: 10 points give 996 /
  // 72, cut to 13.
  return (points * 96 + 36) / 72;
}

// Only y is shifted, because the surface starts at the left edge. With top at 0, a y of 116 lands
// at 566.
SceneText monitorText(std::string text, int x, int y, double top, int points,
                      std::uint32_t colour) {
  SceneText item;
  item.text = std::move(text);
  item.fontFamily = "MS UI Gothic";
  item.pixelSize = pixelsOfPoints(points);
  item.colour = colour;
  item.x = x;
  item.y = top + kMonitorTop + y;
  return item;
}

}  // namespace

TrainMonitorLayout trainMonitorLayout(std::string_view vehicleFileName) {
  if (vehicleFileName == "train_KZ500.dat")
    return TrainMonitorLayout::kKz500;
  // The length test comes first because substr throws when its start lies past the end, and it
  // ensures five characters from index 6. The first six characters may be anything.
  if (vehicleFileName.size() >= 11 && vehicleFileName.substr(6, 5) == "KZ700")
    return TrainMonitorLayout::kKz700;
  return TrainMonitorLayout::kNone;
}

bool countsFromOutwardEnd(std::string_view lineFileName) {
  // Index 5 is the sixth character, so "line_up_r.dat" matches; a name under nine characters
  // cannot.
  return lineFileName.size() >= 9 && lineFileName.substr(5, 4) == "up_r";
}

void addTrainMonitorTexts(const SceneSnapshot& snapshot, double top, Scene& scene) {
  const ViewState& view = snapshot.view;
  if (view.trainMonitor == TrainMonitorLayout::kNone)
    return;
  const MonitorPlaces& at = view.trainMonitor == TrainMonitorLayout::kKz500 ? kKz500 : kKz700;
  const DriveState& s = snapshot.state;
  // At position 150000 cm a return leg counts 6550000 cm, shown as 65.5.
  const long double cm = s.position + (view.monitorFromOutwardEnd ? kOutwardRunCm : 0);
  char distance[64];
  std::snprintf(distance, sizeof distance, "%2.1f", static_cast<double>(cm / 100000));
  scene.items.emplace_back(
      monitorText(distance, at.distanceX, at.distanceY, top, 9, kDistanceColour));
  // Month and day must both be set, since 0 stands for no date.
  if (view.monitorMonth > 0 && view.monitorDay > 0) {
    scene.items.emplace_back(monitorText(
        " " + std::to_string(view.monitorMonth) + "  " + std::to_string(view.monitorDay), at.dateX,
        at.dateY, top, 6, kDateColour));
  }
  if (!view.clockText.empty()) {
    scene.items.emplace_back(
        monitorText(view.clockText, at.clockX, at.clockY, top, at.clockPoints, kDateColour));
  }
}

}  // namespace kestro
