/*
 * Brings the forward view's file and bitmap into line with a drive state snapshot. syncVideoFile
 * must come before chooseIdleFrame: on a file change it resets shownFrame, which makes the choice
 * read again. Both record their progress in ShownVideo, so a repeated call with the same state
 * opens and reads nothing.
 */
#include "view/idle_frame.h"

#include "data/rounding.h"
#include "route/line_data.h"
#include "view/forward_video.h"

namespace kestro {
namespace {

constexpr int kTurnbackBarrier = 500;

}  // namespace

bool atTurnbackBarrier(const DriveState& s, const LineData* line) {
  if (!line || line->movieStops.empty() || s.movieState != MovieState::kMainVideo)
    return false;
  // Widened so that adding or subtracting the barrier length cannot overflow. With the turnback at
  // 10000, the barrier covers 10001 to 10499 going forwards and 9501 to 9999 coming back.
  const long long turnback = line->turnbackPos();
  const long long frame = s.videoFrame;
  if (s.turnedBack == 0 && s.speed > 0)
    return turnback < frame && frame < turnback + kTurnbackBarrier;
  if (s.turnedBack == 1 && s.speed < 0)
    return turnback - kTurnbackBarrier < frame && frame < turnback;
  return false;
}

bool idleShouldYield(const ViewState& view, std::int64_t nowMs) {
  return nowMs - view.lastIdleTime < kIdleYieldMs;
}

void noteIdleCall(ViewState& view, std::int64_t nowMs) {
  const std::int64_t elapsed = nowMs - view.lastIdleTime;
  if (elapsed < 1)
    return;
  // 16 ms gives 62.5 and so 62; the early return above also keeps the divisor from being zero.
  view.fps = static_cast<int>(roundEven(1000.0L / static_cast<long double>(elapsed)));
  view.lastIdleTime = nowMs;
}

std::string dueMovieName(const DriveState& s, const LineData* line) {
  const bool switchMovie =
      s.movieState == MovieState::kTimedSwitch || s.movieState == MovieState::kPositionSwitch;
  // The row number is checked against both ends before it is used as an index.
  if (!switchMovie || !line || s.switchRow < 0 ||
      static_cast<std::size_t>(s.switchRow) >= line->movieSwitches.size())
    return {};
  return line->movieSwitches[static_cast<std::size_t>(s.switchRow)].movieName;
}

void syncVideoFile(ForwardVideo* video, ShownVideo& shown, const DriveState& s,
                   const LineData* line) {
  if (shown.videoChanges == s.videoChanges)
    return;
  // Stored before opening, so a file that fails to open is not tried again until videoChanges
  // moves.
  shown.videoChanges = s.videoChanges;
  shown.shownFrame = -1;
  if (!video)
    return;
  const std::string movie = dueMovieName(s, line);
  if (movie.empty()) {
    video->openMain();
    return;
  }
  if (video->openMovie(movie) && s.movieState == MovieState::kPositionSwitch)
    video->readFrame(1);
}

IdleFrame chooseIdleFrame(ShownVideo& shown, const DriveState& s, const LineData* line,
                          bool surfacesReady) {
  IdleFrame choice;
  if (atTurnbackBarrier(s, line)) {
    choice.draw = false;
    return choice;
  }
  // draw stays true here, so the bitmap is drawn as it is.
  if (s.movieState == MovieState::kSwitching || s.videoFrame < 0 || !surfacesReady)
    return choice;
  if (s.movieState == MovieState::kMainVideo) {
    // Past lastVideoFrame nothing is read, and the last picture stays.
    if (s.videoFrame <= s.lastVideoFrame && s.videoFrame != shown.shownFrame) {
      choice.read = frameOfCounter(s.videoFrame);
      shown.shownFrame = s.videoFrame;
    }
  } else if (s.switchFrame != shown.shownFrame) {
    choice.read = frameOfCounter(s.switchFrame);
    shown.shownFrame = s.switchFrame;
  }
  return choice;
}

bool updateIdleFrame(ForwardVideo* video, ShownVideo& shown, const DriveState& state,
                     const LineData* line, bool surfacesReady) {
  syncVideoFile(video, shown, state, line);
  const IdleFrame choice = chooseIdleFrame(shown, state, line, surfacesReady);
  if (choice.read && video)
    video->readFrame(*choice.read);
  return choice.draw;
}

}  // namespace kestro
