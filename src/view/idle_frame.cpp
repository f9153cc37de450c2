#include "view/idle_frame.h"

#include "data/rounding.h"
#include "route/line_data.h"
#include "view/forward_video.h"

namespace kestro {
namespace {

constexpr int kTurnbackBarrier = 500;

int frameOfCounter(int counter) {
  return static_cast<int>(roundHalfAway(static_cast<long double>(counter) / 2));
}

// The train stands at the turnback barrier: the picture there is not drawn.
bool atTurnbackBarrier(const DriveState& s, const LineData* line) {
  if (!line || line->movieStops.empty() || s.movieState >= 1)
    return false;
  const long long turnback = line->turnbackPos();
  const long long frame = s.videoFrame;
  if (s.turnedBack == 0 && s.speed > 0)
    return turnback < frame && frame < turnback + kTurnbackBarrier;
  if (s.turnedBack == 1 && s.speed < 0)
    return turnback - kTurnbackBarrier < frame && frame < turnback;
  return false;
}

}  // namespace

bool idleShouldYield(const VideoState& state, std::int64_t nowMs) {
  return nowMs - state.lastIdleTime < kIdleYieldMs;
}

void noteIdleCall(VideoState& state, std::int64_t nowMs) {
  const std::int64_t elapsed = nowMs - state.lastIdleTime;
  if (elapsed < 1)
    return;
  state.fps = static_cast<int>(roundEven(1000.0L / static_cast<long double>(elapsed)));
  state.lastIdleTime = nowMs;
}

IdleFrame chooseIdleFrame(DriveState& s, const LineData* line, bool surfacesReady) {
  IdleFrame choice;
  if (atTurnbackBarrier(s, line)) {
    choice.draw = false;
    return choice;
  }
  if (s.movieState > 2 || s.videoFrame < 0 || !surfacesReady)
    return choice;
  if (s.movieState == 0) {
    if (s.videoFrame <= s.lastVideoFrame && s.videoFrame != s.shownFrame) {
      choice.read = frameOfCounter(s.videoFrame);
      s.shownFrame = s.videoFrame;
    }
  } else if (s.switchFrame != s.shownFrame) {
    choice.read = frameOfCounter(s.switchFrame);
    s.shownFrame = s.switchFrame;
  }
  return choice;
}

bool updateIdleFrame(DriveState& state, const LineData* line, ForwardVideo* video,
                     bool surfacesReady) {
  const IdleFrame choice = chooseIdleFrame(state, line, surfacesReady);
  if (choice.read && video)
    video->readFrame(*choice.read);
  return choice.draw;
}

}  // namespace kestro
