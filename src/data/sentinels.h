#pragma once

namespace kestro {

// The two numbers the drive uses as markers among real values. They are part of what
// the drive traces and saves, so they stay these numbers rather than optionals.
struct Sentinel {
  // "None" wherever an image index, a target speed or a notice value (speed or
  // distance) may be absent.
  static constexpr int kNone = 999;
  // In atsTargetSpeed: a stop is expected at the signal ahead, so ATS-S warns at its
  // beacon.
  static constexpr int kStopExpected = 998;
};

}  // namespace kestro
