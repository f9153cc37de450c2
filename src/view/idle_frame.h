#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/drive_state.h"
#include "view/view_state.h"

namespace kestro {

struct LineData;
class ForwardVideo;

// The idle loop's part in the forward view. The drive's tick only records which file and
// which counter should show (VideoState); the drawing side works from a snapshot of the
// drive state taken under the drive's mutex and, without holding it, opens the file due
// and reads its frame into the video's frame bitmap. Once per idle call: idleShouldYield
// first, then, while the drive runs, noteIdleCall and updateIdleFrame (or
// syncVideoFile and chooseIdleFrame for a caller that reads the frame itself).

// Milliseconds between idle calls below which the loop sleeps 1 ms before going on, so
// that it never spins.
constexpr std::int64_t kIdleYieldMs = 15;

// True when less than kIdleYieldMs have passed since the last idle call.
bool idleShouldYield(const ViewState& view, std::int64_t nowMs);

// Frames per second from the time since the last call, rounded half to even, and the
// call's time remembered. Less than 1 ms since the last call leaves both as they are.
void noteIdleCall(ViewState& view, std::int64_t nowMs);

// The train stands at the turnback barrier (line may be null: it never does then), where
// the idle loop draws no new picture.
bool atTurnbackBarrier(const DriveState& state, const LineData* line);

// What the drawing side has shown of the forward view; it starts as the drive state
// starts, with the main video open as the loader left it.
struct ShownVideo {
  // The drive's videoChanges when the open file was opened.
  std::uint32_t videoChanges = 0;
  // The counter whose frame is in the frame bitmap; -1 forces a new read.
  int shownFrame = 1;
};

// The file the drive state asks for: empty for the main video, else the movieName of the
// switch row in use (a timed or position switch). line may be null (main video).
std::string dueMovieName(const DriveState& state, const LineData* line);

// Opens the file due when the drive changed file since the last call (nothing else
// changes then): the main video, or the switch movie, of which a position switch shows
// frame 1 until the frame of its counter is read. The frame due is then read anew.
// A video that is absent, or a file that cannot be opened, leaves the bitmap as it was.
void syncVideoFile(ForwardVideo* video, ShownVideo& shown, const DriveState& state,
                   const LineData* line);

struct IdleFrame {
  // False near the turnback position, where nothing is drawn in this call.
  bool draw = true;
  // The frame of the open video file to read into the frame bitmap; nothing when the
  // bitmap already holds the frame due (or no frame is read in the present state).
  std::optional<int> read;
};

// Which frame the idle call shows: in the main video roundHalfAway(videoFrame / 2) while
// videoFrame lies within the video, in a switch movie roundHalfAway(switchFrame / 2); a
// frame is read only when its counter differs from shown.shownFrame, which takes the new
// value. surfacesReady: the drawing surfaces exist. line may be null (no turnback then).
IdleFrame chooseIdleFrame(ShownVideo& shown, const DriveState& state, const LineData* line,
                          bool surfacesReady);

// syncVideoFile, chooseIdleFrame, and the frame due read into the video's frame bitmap
// (a video that is absent or closed leaves the bitmap as it was). True when this call
// draws.
bool updateIdleFrame(ForwardVideo* video, ShownVideo& shown, const DriveState& state,
                     const LineData* line, bool surfacesReady);

}  // namespace kestro
