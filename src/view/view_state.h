#pragma once

#include <cstdint>

namespace kestro {

// What the driving window shows beyond the simulation: the presentation's own memory
// from call to call and the window's switches. It lives beside the drive's state, is
// written only by the presentation rules and the window's keys (on the drive's lock, like
// the state) and is copied with the state into every snapshot a scene is built from. No
// rule of the simulation reads it.
struct ViewState {
  // The idle loop: frames drawn per second, from the time between its last two calls,
  // and the time of its last call, ms of the window's clock.
  int fps = 0;
  std::int64_t lastIdleTime = 0;
  // The window's switches, from the stored settings: text mode ("Moji" 1: the texts stand
  // in labels beside the drawing area, not over the video) and the advice line left out
  // ("Information" 1).
  bool textMode = false;
  bool adviceLineOff = false;
  // Pixels: width of the advice line when it was last drawn, which centres it the next
  // time; the painter measures it.
  int adviceLineWidth = 0;
};

}  // namespace kestro
