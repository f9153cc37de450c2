/*
 * Reformats the clock text when the second changes and keeps that second, which shownClockSecond
 * compares against.
 */
#include "view/clock_text.h"

#include "core/clock.h"

namespace kestro {

void updateClockText(const DriveState& state, ViewState& view) {
  const int seconds = secondsOfMinute(state.clockTicks);
  if (seconds == view.clockSecondShown)
    return;
  view.clockSecondShown = seconds;
  view.clockText = timecalc(state.clockTicks);
}

}  // namespace kestro
