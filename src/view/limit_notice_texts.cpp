/*
 * Fills the two restriction texts of the view. Both are cleared first, then one if-chain picks a
 * single source: an ATS-P target outranks the limit notice, which outranks the check notice. The
 * second text is written only in the last two branches, so it stays empty while an ATS-P target is
 * shown.
 */
#include "view/limit_notice_texts.h"

#include <string>

#include "data/display_texts.h"
#include "data/rounding.h"
#include "view/numbered_messages.h"

namespace kestro {
namespace {

// ATS-P targets of a stop signal and of the 10 km/h approach speed.
constexpr int kAtspStopTarget = 1;
// Serves as the target to match, the speed to exceed and the number printed.
constexpr int kAtspSlowTarget = 10;
// The 10 km/h notice only while the pattern stands within this many km/h of the speed.
constexpr int kAtspSlowMargin = 30;

}  // namespace

void composeLimitNoticeTexts(const DriveState& s, ViewState& view, const DisplayTexts* texts) {
  const NumberedMessages il(texts);
  view.limitNoticeText.clear();
  view.nextLimitText.clear();
  // Formatted even when furtherNotice is kNone; the checks in the branches keep that value off the
  // screen.
  const std::string further = std::to_string(s.furtherNotice) + "km/h ";
  if (s.atspTarget == kAtspStopTarget && s.speed > 1 && s.atspDistance > 0) {
    view.limitNoticeText = il[2];
  } else if (s.atspTop - s.speed < kAtspSlowMargin && s.atspTarget == kAtspSlowTarget &&
             s.speed > kAtspSlowTarget && s.atspDistance > 0) {
    // Dividing by 100 turns the stored distance into the metres printed; the notices below print
    // theirs as stored.
    view.limitNoticeText = std::to_string(kAtspSlowTarget) + "km/h " + il[3] +
                           std::to_string(roundEven(s.atspDistance / 100)) + "m";
  } else if (s.limitNotice.present()) {
    view.limitNoticeText = std::to_string(s.limitNotice.speed) + "km/h " + il[4] +
                           std::to_string(s.limitNotice.distance) + "m";
    if (s.furtherNotice != Notice::kNone)
      view.nextLimitText = il[5] + further + il[7] + ")";
  } else if (s.checkNotice.present()) {
    view.limitNoticeText = std::to_string(s.checkNotice.speed) + "km/h 照査まで" +
                           std::to_string(s.checkNotice.distance) + "m";
    if (s.furtherNotice != Notice::kNone)
      view.nextLimitText = il[5] + further + il[6] + ")";
  }
}

}  // namespace kestro
