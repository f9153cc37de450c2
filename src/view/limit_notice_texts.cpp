#include "view/limit_notice_texts.h"

#include <string>

#include "data/display_texts.h"
#include "data/rounding.h"
#include "view/numbered_messages.h"

namespace kestro {
namespace {

// ATS-P targets of a stop signal and of the 10 km/h approach speed.
constexpr int kAtspStopTarget = 1;
constexpr int kAtspSlowTarget = 10;
// The 10 km/h notice only while the pattern stands within this many km/h of the speed.
constexpr int kAtspSlowMargin = 30;

}  // namespace

void composeLimitNoticeTexts(DriveState& s, const DisplayTexts* texts) {
  const NumberedMessages il(texts);
  s.limitNoticeText.clear();
  s.nextLimitText.clear();
  const std::string further = std::to_string(s.furtherNotice) + "km/h ";
  if (s.atspTarget == kAtspStopTarget && s.speed > 1 && s.atspDistance > 0) {
    s.limitNoticeText = il[2];
  } else if (s.atspTop - s.speed < kAtspSlowMargin && s.atspTarget == kAtspSlowTarget &&
             s.speed > kAtspSlowTarget && s.atspDistance > 0) {
    s.limitNoticeText = std::to_string(kAtspSlowTarget) + "km/h " + il[3] +
                        std::to_string(roundEven(s.atspDistance / 100)) + "m";
  } else if (s.limitNotice.present()) {
    s.limitNoticeText = std::to_string(s.limitNotice.speed) + "km/h " + il[4] +
                        std::to_string(s.limitNotice.distance) + "m";
    if (s.furtherNotice != Notice::kNone)
      s.nextLimitText = il[5] + further + il[7] + ")";
  } else if (s.checkNotice.present()) {
    s.limitNoticeText = std::to_string(s.checkNotice.speed) + "km/h 照査まで" +
                        std::to_string(s.checkNotice.distance) + "m";
    if (s.furtherNotice != Notice::kNone)
      s.nextLimitText = il[5] + further + il[6] + ")";
  }
}

}  // namespace kestro
