#include "view/status_texts.h"

#include <cstdint>
#include <string>

#include "data/display_texts.h"
#include "data/rounding.h"

namespace kestro {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// The texts over the video are placed and sized in shares of the video area, each
// product rounded to the nearest pixel (font sizes too are pixels, as every measure of
// the layout).
struct VideoArea {
  long double width;
  long double height;
  int top;

  int x(long double share) const { return static_cast<int>(roundEven(width * share)); }
  int y(long double share) const { return top + static_cast<int>(roundEven(height * share)); }
  int pixels(long double sizeShare) const { return static_cast<int>(roundEven(width * sizeShare)); }
};

constexpr long double kTextSize = 0.017L;
constexpr long double kSpeedTextSize = 0.02L;
constexpr long double kAdviceTextSize = 0.015L;
constexpr long double kShadowShare = 0.002L;
// The road traffic signals' texts stand one above the other over the car count's line,
// this much apart, only those that say something taking a line.
constexpr long double kStacked = -1;
constexpr long double kStackBase = 0.8L;
constexpr long double kStackStep = 0.06L;

SceneText overlayText(const VideoArea& area, const std::string& text, int x, int y,
                      long double sizeShare) {
  SceneText item;
  item.text = text;
  item.fontFamily = "Meiryo";
  item.pixelSize = area.pixels(sizeShare);
  item.bold = true;
  item.italic = true;
  item.colour = kWhite;
  item.x = x;
  item.y = y;
  item.shadow = true;
  item.shadowColour = kBlack;
  item.shadowOffset = static_cast<double>(roundEven(area.width * kShadowShare));
  // The texts are drawn on the video's own surface, so nothing of them shows beyond the
  // video's right and bottom edges (a long handle text at W x 0.92 would run past it).
  item.boxWidth = static_cast<int>(area.width) - x;
  item.boxHeight = area.top + static_cast<int>(area.height) - y;
  return item;
}

struct Label {
  int left;
  int top;
  const std::string ViewState::*text;
  int pixelSize = 24;
  const char* fontFamily = "Meiryo UI";
  // The caption a right-aligned label was laid out for (its right edge stays where that
  // caption ends); nullptr: left-aligned.
  const char* rightAlignedTo = nullptr;
  // A label of fixed size cuts its text off at its edges; 0: it grows with its text.
  int width = 0;
  int height = 0;
};

// The labels of the driving window's text mode, in the window's 1260 x 850 client area.
const Label kLabels[] = {
    {908, 758, &ViewState::reverserText},
    {1140, 758, &ViewState::powerText},
    {1140, 806, &ViewState::brakeText},
    {908, 806, &ViewState::modeText},
    {821, 571, &ViewState::stationText},
    {1108, 662, &ViewState::carsText},
    {1108, 571, &ViewState::doorText},
    {960, 662, &ViewState::clockText},
    {808, 340, &ViewState::trafficText1, 13, "ＭＳ Ｐゴシック"},
    {1108, 612, &ViewState::trafficText2},
    {820, 612, &ViewState::limitNoticeText},
    {1108, 709, &ViewState::speedText, 24, "Meiryo UI", "0.0 km/h"},
    {1008, 709, &ViewState::remainingText, 24, "Meiryo UI", "0 m"},
    {820, 516, &ViewState::departedStationText, 21, "Meiryo UI", nullptr, 237, 48},
    {1052, 512, &ViewState::nextStopText, 32, "Meiryo UI", nullptr, 221, 48},
};

// A text over the video, placed and sized in shares of the video area; the advice line,
// centred by its width, is placed apart.
struct OverlayText {
  const std::string ViewState::*text;
  long double x;
  long double y;  // kStacked: the next line up of the stack over the car count
  long double size = kTextSize;
};

// In painting order: the speed, the handles, the limit notices, the road traffic signals,
// then the car count, station, clock and doors down the left edge.
const OverlayText kOverlayTexts[] = {
    {&ViewState::speedText, 0.8L, 0.84L, kSpeedTextSize},
    {&ViewState::reverserText, 0.8L, 0.92L},
    {&ViewState::powerText, 0.87L, 0.92L},
    {&ViewState::brakeText, 0.92L, 0.92L},
    {&ViewState::modeText, 0.72L, 0.92L},
    {&ViewState::limitNoticeText, 0.7L, 0.78L},
    {&ViewState::nextLimitText, 0.7L, 0.72L},
    {&ViewState::trafficText1, 0.01L, kStacked},
    {&ViewState::trafficText2, 0.01L, kStacked},
    {&ViewState::carsText, 0.01L, 0.8L},
    {&ViewState::stationText, 0.01L, 0.86L},
    {&ViewState::clockText, 0.01L, 0.92L},
    {&ViewState::doorText, 0.15L, 0.92L},
};

}  // namespace

std::optional<SceneText> adviceLineText(const SceneSnapshot& snapshot, int drawingAreaTop) {
  const ViewState& view = snapshot.view;
  // The stop hint follows the advice, as one advice follows another on the line.
  std::string line = view.infoText;
  if (!line.empty() && !view.stopHintText.empty())
    line += "　";
  line += view.stopHintText;
  if (!snapshot.texts || view.adviceLineOff || line.empty())
    return std::nullopt;
  const VideoArea area{static_cast<long double>(snapshot.texts->viewWidth),
                       static_cast<long double>(snapshot.texts->viewHeight), drawingAreaTop};
  const int x = area.x(0.5L) - static_cast<int>(roundEven(view.adviceLineWidth / 2.0L));
  const int y = area.y(view.textMode ? 0.9L : 0.05L);
  SceneText item = overlayText(area, line, x, y, kAdviceTextSize);
  if (item.boxWidth <= 0 || item.boxHeight <= 0)
    return std::nullopt;
  return item;
}

void addOverlayTexts(const SceneSnapshot& snapshot, int drawingAreaTop, Scene& scene) {
  if (!snapshot.texts)
    return;
  const VideoArea area{static_cast<long double>(snapshot.texts->viewWidth),
                       static_cast<long double>(snapshot.texts->viewHeight), drawingAreaTop};
  if (std::optional<SceneText> advice = adviceLineText(snapshot, drawingAreaTop))
    scene.items.push_back(std::move(*advice));
  if (snapshot.view.textMode)
    return;
  long double stackedY = kStackBase;
  for (const OverlayText& overlay : kOverlayTexts) {
    const std::string& text = snapshot.view.*overlay.text;
    if (text.empty())
      continue;
    long double y = overlay.y;
    if (y == kStacked) {
      stackedY -= kStackStep;
      y = stackedY;
    }
    SceneText item = overlayText(area, text, area.x(overlay.x), area.y(y), overlay.size);
    if (item.boxWidth > 0 && item.boxHeight > 0)
      scene.items.push_back(std::move(item));
  }
}

void addStatusLabels(const SceneSnapshot& snapshot, Scene& scene) {
  if (!snapshot.view.textMode)
    return;
  for (const Label& label : kLabels) {
    const std::string& text = snapshot.view.*label.text;
    if (text.empty())
      continue;
    if (snapshot.view.carsAndDoorLabelsHidden &&
        (label.text == &ViewState::carsText || label.text == &ViewState::doorText))
      continue;
    SceneText item;
    item.text = text;
    item.fontFamily = label.fontFamily;
    item.pixelSize = label.pixelSize;
    item.colour = kWhite;
    item.x = label.left;
    item.y = label.top;
    if (label.rightAlignedTo)
      item.rightAlignedTo = label.rightAlignedTo;
    item.boxWidth = label.width;
    item.boxHeight = label.height;
    scene.items.push_back(std::move(item));
  }
}

}  // namespace kestro
