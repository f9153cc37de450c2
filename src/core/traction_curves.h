#pragma once

#include "data/fixed4.h"
#include "data/power_characteristics.h"

namespace kestro {

// The tractive characteristics of an electric train. v is the absolute speed, km/h;
// accelerations are km/h/s.

// Acceleration of one power notch of the notch characteristic: linear from startAccel at
// standstill to ratedAccel at ratedSpeed, constant power up to powerSpeed, then the
// constant-power curve falling off by decayBase per km/h. A notch whose startAccel is 0
// or below gives startAccel between ratedSpeed and powerSpeed only.
long double notchAcceleration(const NotchRow& row, long double v);

// Acceleration of the current-controlled model at full current: cpAccel up to cpSpeed,
// then falling as cpAccel * cpSpeed / v.
long double fullCurrentAcceleration(const CurrentControl& control, long double v);

// N that give a train of tons t the acceleration accel.
long double accelerationForce(long double accel, Fixed4 tons);

// The notch row of power notch notch (1-based), or a zero row for a notch the table does
// not hold.
NotchRow notchRowFor(const PowerCharacteristics& power, int notch);

// Row index of the automatic notching stages or the electric brake stages, or a zero row
// beyond the rows the vehicle file gave.
CurrentPRow currentPRowAt(const PowerCharacteristics& power, int index);
CurrentBRow currentBRowAt(const PowerCharacteristics& power, int index);

}  // namespace kestro
