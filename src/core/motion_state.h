#pragma once

#include <array>

#include "data/fixed4.h"

namespace kestro {

// The wheels in the last speed integration: slipping under power or skidding under
// braking (wheelForce cut to what the adhesion carries), or gripping.
enum class WheelSlip : int { kNone = 0, kSlipping = 1, kSkidding = 2 };

// Train motion: written by the speed integration of the tick and the position advance of
// the fast step. Speeds km/h (negative when rolling backwards), positions cm.
struct MotionState {
  long double speed = 0;
  long double position = 0;      // head of the train, cm from the origin of the distance table
  long double stepDistance = 0;  // cm run in the last fast step
  Fixed4 wheelForce;             // N at the wheel rims: traction minus air and electric brake
  Fixed4 resistanceForce;        // N: gradient, running, starting and tunnel resistance
  Fixed4 nextSpeed;              // km/h the next tick would reach with the present forces
  Fixed4 adhesionCoeff;
  Fixed4 adhesionLimit;  // N the adhesion allows
  WheelSlip wheelSlip = WheelSlip::kNone;
  Fixed4 gradient;                     // permil under the head of the train, rising positive
  Fixed4 trainGradient;                // permil averaged over the cars
  std::array<int, 30> carGradients{};  // permil sample per car, newest first
  long double gradientSamplePos = 0;   // cm
  bool inTunnel = false;
};

}  // namespace kestro
