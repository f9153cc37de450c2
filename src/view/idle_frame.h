#pragma once

#include <cstdint>
#include <optional>

#include "core/drive_state.h"

namespace kestro {

struct LineData;
class ForwardVideo;

// The idle loop's part in the forward view. The renderer calls these once per idle call:
// idleShouldYield first, then, while the drive runs, noteIdleCall and chooseIdleFrame.

// Milliseconds between idle calls below which the loop sleeps 1 ms before going on, so
// that it never spins.
constexpr std::int64_t kIdleYieldMs = 15;

// True when less than kIdleYieldMs have passed since the last idle call.
bool idleShouldYield(const VideoState& state, std::int64_t nowMs);

// Frames per second from the time since the last call, rounded half to even, and the
// call's time remembered. Less than 1 ms since the last call leaves both as they are.
void noteIdleCall(VideoState& state, std::int64_t nowMs);

struct IdleFrame {
  // False near the turnback position, where nothing is drawn in this call.
  bool draw = true;
  // The frame of the open video file to read into the frame bitmap; nothing when the
  // bitmap already holds the frame due (or no frame is read in the present state).
  std::optional<int> read;
};

// Which frame the idle call shows: in the main video roundHalfAway(videoFrame / 2) while
// videoFrame lies within the video, in a switch movie roundHalfAway(switchFrame / 2); a
// frame is read only when its counter differs from shownFrame, which takes the new value.
// surfacesReady: the drawing surfaces exist. line may be null (no turnback then).
IdleFrame chooseIdleFrame(DriveState& state, const LineData* line, bool surfacesReady);

// chooseIdleFrame, and the frame due read into the video's frame bitmap (a video that is
// absent or closed leaves the bitmap as it was). True when this call draws.
bool updateIdleFrame(DriveState& state, const LineData* line, ForwardVideo* video,
                     bool surfacesReady);

}  // namespace kestro
