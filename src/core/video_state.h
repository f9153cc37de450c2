#pragma once

namespace kestro {

// The forward-view video. Frames count in position units of 1/30 s of recorded time;
// the picture shown is roundHalfAway(videoFrame / 2).
struct VideoState {
  int videoFrame = 0;
  int lastVideoFrame = 0;    // last usable frame of the present video
  int frameThreshold = 0;    // km/h at which the present frame was filmed, rounded
  int frameAccumulator = 0;  // speed accumulated towards the next frame advance
  int movieState = 0;        // video switching state
  int turnedBack = 0;        // the train has turned back at the end of the video
};

}  // namespace kestro
