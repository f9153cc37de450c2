/*
 * Formats speed, distance to the stop point and wheel slip as the strings kept in the view record.
 */
#include "view/speed_texts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kestro {
namespace {

// printf's fixed format, except that a value that rounds to zero is written without a
// sign: a train creeping backwards reads "  0.0", never " -0.0".
std::string fixed(long double value, int decimals) {
  char buffer[64];
  const double x = static_cast<double>(value);
  std::snprintf(buffer, sizeof buffer, "%5.*f", decimals, x);
  // The magnitude is formatted again to see whether its digits are all zero. -0.04 at one decimal
  // gives "  0.0", which is returned; -0.06 gives "  0.1", so the signed " -0.1" stands.
  if (std::signbit(x)) {
    char positive[64];
    std::snprintf(positive, sizeof positive, "%5.*f", decimals, -x);
    if (std::strtod(positive, nullptr) == 0.0)
      return positive;
  }
  return buffer;
}

}  // namespace

std::string speedTextOf(long double speedKmh) {
  return fixed(speedKmh, 1) + " km/h";
}

std::string remainingTextOf(long double stopDistanceCm) {
  const long double magnitude = std::fabs(stopDistanceCm);
  // The limits are in cm and belong to the finer side: 1000 reads " 10.0 m" and 500 reads " 5.00
  // m".
  const int decimals = magnitude > 1000 ? 0 : magnitude > 500 ? 1 : 2;
  return fixed(stopDistanceCm / 100, decimals) + " m";
}

std::string slipTextOf(WheelSlip slip) {
  switch (slip) {
    case WheelSlip::kSlipping:
      return "空転";
    case WheelSlip::kSkidding:
      return "滑走";
    case WheelSlip::kNone:
      break;
  }
  return {};
}

void composeSpeedTexts(const DriveState& s, ViewState& view) {
  view.speedText = speedTextOf(s.speed);
  view.remainingText = remainingTextOf(s.stopDistance);
  view.slipText = slipTextOf(s.wheelSlip);
}

}  // namespace kestro
