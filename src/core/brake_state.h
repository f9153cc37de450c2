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
};

}  // namespace kestro
