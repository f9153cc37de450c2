#pragma once

#include "data/fixed4.h"

namespace kestro {

// Air brakes, pressures in kPa.
struct BrakeState {
  Fixed4 bcMotor;              // brake cylinders of the motor cars
  Fixed4 bcTrailer;            // brake cylinders of the trailer cars
  Fixed4 sapPressure;          // straight air pipe
  Fixed4 erPressure;           // equalising reservoir
  long double bpPressure = 0;  // brake pipe
  Fixed4 mrPressure;           // main reservoir
  long double elbCurrent = 0;  // A of the electric brake
  Fixed4 airBrakeForce;        // N of this tick
  Fixed4 brakeSpeedFactor;     // speed-dependent friction factor of the brake shoes
  bool compressorRunning = false;
  // kPa the automatic and electro-pneumatic brakes recharge their pipes to: 490, or the
  // main reservoir when it has less.
  long double feedPressure = 0;
  // The main-reservoir needle dips while the horn blows and swings back after it: kPa
  // added to mrPressure on the gauge only, and its swing-back velocity, kPa per tick.
  Fixed4 mrNeedleOffset;
  long double mrNeedleVelocity = 0;
};

}  // namespace kestro
