#pragma once

#include <cstdint>

namespace kestro {

// Which video the forward view shows.
enum class MovieState : int {
  kMainVideo = 0,
  kTimedSwitch = 1,     // a switch movie playing by itself while the train stands
  kPositionSwitch = 2,  // a switch movie following the train's position
  kSwitching = 9,       // a video is being changed: no frame is read
};

// The forward-view video. Positions count in position units of 1/30 s of recorded time;
// the main video shows roundHalfAway(videoFrame / 2), a switch movie
// roundHalfAway(switchFrame / 2).
struct VideoState {
  int videoFrame = 0;
  int lastVideoFrame = 0;    // frames of the main video x frameFactor
  int frameThreshold = 0;    // km/h at which the present position was filmed, rounded
  int frameAccumulator = 0;  // speed sum (km/h per fast step) not yet turned into positions
  int speedSegment = -1;     // "[SpeedUnit]" segment last used; -1 before the first
  MovieState movieState = MovieState::kMainVideo;
  int turnedBack = 0;      // 1 once the driver has turned back at the turnback position
  int switchFrame = 0;     // frame counter of the switch movie, in half frames
  int switchOrigin = 0;    // fromPos of the active position switch
  int switchEndFrame = 0;  // endFrame of the active switch
  int switchRow = -1;      // "[MovieSwitch]" row of the active switch; -1 none
  // Which file shows is decided here and read by the drawing side: the main video in
  // kMainVideo, the switch movie of switchRow in a timed or position switch. Each change of file
  // counts one more here (wrapping); the drawing side opens the file due whenever the
  // count differs from the one it opened at, and then reads the frame anew.
  std::uint32_t videoChanges = 0;
  // -1 from a change of file: the frame due is read anew. The drawing side keeps the
  // counter whose frame it holds in its own record (it never writes the drive state).
  int shownFrame = 1;
  // The main video is open: only then does its end stop the train.
  bool mainVideoOpen = false;
  // The preceding train's pacing, as the train's own (its position is
  // precedingTrainFrame).
  int preTrainSpeed = 0;  // km/h
  int preTrainThreshold = 0;
  int preTrainAccumulator = 0;
};

}  // namespace kestro
