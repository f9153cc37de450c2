#include "view/advice_line.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "data/rounding.h"
#include "route/line_data.h"
#include "view/numbered_messages.h"

namespace kestro {
namespace {

// Frames before the turnback place in which a standing train is told to turn back.
constexpr int kTurnbackApproach = 200;
constexpr int kVigilanceAdviceTicks = 600;
// Signal images by the speed they allow without advice, km/h.
constexpr std::array kCautionImages{8, 11, 14, 19, 23, 27, 31};
constexpr int kCautionSpeed = 55;
constexpr std::array kReducedImages{15, 24};
constexpr int kReducedSpeed = 75;
constexpr std::array kRestrictedImages{18, 22};
constexpr int kRestrictedSpeed = 25;
// Beyond this many cm from the stop point, a speed from which the train would need more
// than the remaining distance less 125 m draws the advice to slow down.
constexpr long double kStopAdviceFromCm = 25000;
constexpr long double kStopAdviceMarginM = 125;
constexpr char kAdviceMark = '0';

template <std::size_t N>
bool among(const std::array<int, N>& images, int image) {
  return std::find(images.begin(), images.end(), image) != images.end();
}

}  // namespace

std::string adviceCandidate(const DriveState& s, const LineData* line, const DisplayTexts* texts) {
  const NumberedMessages il(texts);
  const auto advice = [&](int n) { return std::string(1, kAdviceMark) + il[n]; };
  const std::int64_t v = roundEven(s.speed);
  std::string candidate;
  if (s.movieState == MovieState::kTimedSwitch && s.powerNotch > 0)
    candidate = advice(10);
  if (!s.atsActive && !s.atsBeginnerMode && s.powerNotch > 1)
    candidate = advice(20);
  // A line without a turnback place has none to approach.
  if (v == 0 && line && !line->movieStops.empty()) {
    const int turnback = line->turnbackPos();
    if (turnback - kTurnbackApproach < s.videoFrame && s.videoFrame <= turnback)
      candidate = advice(21);
  }
  if (s.safetyServiceBrake) {
    if (atspBraking(s.atspState))
      candidate = advice(v != 0 ? 11 : 12);
  } else if (s.safetyEmergency) {
    if ((s.atsAlarm && v != 0) || atspBraking(s.atspState))
      candidate = advice(11);
    else if (v == 0)
      candidate = advice(12);
  } else if (s.atsAlarm && s.atsActive) {
    candidate = advice(13);
  } else if (s.vigilanceTicks > kVigilanceAdviceTicks) {
    candidate = advice(14);
  } else {
    if (among(kCautionImages, s.signalImage) && v > kCautionSpeed)
      candidate = advice(15);
    if (among(kReducedImages, s.signalImage) && v > kReducedSpeed)
      candidate = advice(16);
    if (among(kRestrictedImages, s.signalImage) && v > kRestrictedSpeed)
      candidate = advice(17);
    if (s.stopDistance > kStopAdviceFromCm &&
        s.stopDistance / 100 - kStopAdviceMarginM < (s.speed / 5) * (s.speed / 3.6L))
      candidate = candidate.empty() ? advice(18) : candidate + il[18];
  }
  if (s.powerNotch > 0 && s.engineState == 0 && v == 0)
    candidate = "0エンストしました。変速レバーを変速段に入れてエンジンを再始動してください。";
  return candidate;
}

void updateAdviceLine(DriveState& s, ViewState& view, const LineData* line,
                      const DisplayTexts* texts) {
  std::string candidate = adviceCandidate(s, line, texts);
  if (candidate == view.adviceCandidate)
    return;
  if (candidate.empty())
    view.infoText.clear();
  else if (candidate.front() == kAdviceMark)
    view.infoText = candidate.substr(1);
  s.shownFrame = s.videoFrame - 1;
  view.adviceCandidate = std::move(candidate);
}

}  // namespace kestro
