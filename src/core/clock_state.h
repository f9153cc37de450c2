#pragma once

namespace kestro {

// The time bases of a drive:
// - clockTicks counts fast steps: each fast step (run every 33 ms) is 1/30 s of drive
//   time and moves the clock by one, so the clock reads 1/30 s since midnight and 30
//   clock ticks are one second of the timetable, whatever else the data says.
// - tickCount counts ticks since the drive began: the simulation tick runs every 100 ms
//   with an integration step of 0.1 s; blinking lamps are timed by it.
// - ticksPerSecond (DisplayTexts, from the settings file) counts fast steps per second
//   for the vehicle file's per-second rates, which are divided by it; it is data and
//   does not change the clock.
inline constexpr int kClockTicksPerSecond = 30;

struct ClockState {
  int clockTicks = 0;
  int tickCount = 0;
};

}  // namespace kestro
