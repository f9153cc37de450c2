#pragma once

namespace kestro {

// Time of the drive. clockTicks count 1/30 s since midnight: one per fast step.
struct ClockState {
  int clockTicks = 0;
  int clockSecondShown = -1;  // seconds value last formatted; none before the first tick
  int tickCount = 0;          // ticks of 100 ms since the drive began
};

}  // namespace kestro
