#include "core/clock.h"

#include <limits>

namespace kestro {
namespace {

struct ClockFields {
  int hours;
  int minutes;
  int seconds;  // 0..59, the value whose change refreshes the clock text
};

ClockFields clockFields(int clockTicks) {
  const int hours = clockTicks / (kClockTicksPerSecond * 3600);
  const int secondsOfDay = clockTicks / kClockTicksPerSecond;
  const int minutes = (secondsOfDay - hours * 3600) / 60;
  const int seconds = (secondsOfDay - hours * 3600) - minutes * 60;
  return {hours, minutes, seconds};
}

std::string twoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::string timecalc(int clockTicks) {
  const ClockFields clock = clockFields(clockTicks);
  return twoDigits(clock.hours) + ":" + twoDigits(clock.minutes) + ":" + twoDigits(clock.seconds);
}

void advanceClock(DriveContext& context) {
  DriveState& state = context.state;
  // A departure time at the end of int (an accepted timetable) stops the clock there
  // instead of overflowing.
  if (state.clockTicks < std::numeric_limits<int>::max())
    state.clockTicks += 1;
  if (state.recordedSpeedMode)
    state.speed = state.frameThreshold;
}

int secondsOfMinute(int clockTicks) {
  return clockFields(clockTicks).seconds;
}

}  // namespace kestro
