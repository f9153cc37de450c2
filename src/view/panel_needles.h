#pragma once

#include <optional>

#include "core/drive_state.h"
#include "data/panel_layout.h"

namespace kestro {

// Dial needles and bar gauges of the cab panel. Angles are degrees, clockwise on screen;
// a sprite turns by whole 1/1024 turns, 360 degrees being 1023 of them.

// The sprite rotation for an angle: roundHalfAway(degrees x 1023 / 360).
int needleRotation(long double degrees);

// The ammeter's shown value one drawn frame later: it halves its distance to the target
// current (A, signed), rounded half away from zero, and lands on the target once within
// 1 A, so that it settles from either side and through zero.
int smoothAmmeter(int shown, int target);

// The ammeter needle for the shown current and the reverser (-1, 0, 1): mode 0 signed,
// 1 the magnitude, 2 fixed at the zero angle. The deflection turns with the reverser,
// the zero angle does not.
int ammeterRotation(const Meter& meter, int shown, int reverser);

// The pressure and voltage needles: value x scale + zero angle, value in kPa or V.
int meterRotation(const Meter& meter, long double value);

// Brake cylinder pressure the gauges show, kPa: the motor cars' on a motor car ("[Mc]" 1).
long double shownBrakeCylinder(const DriveState& state, int mc);

// Top of a bar gauge: its zero line (held in zeroAngle) less scale x value, pixels.
int barTop(const Meter& meter, long double value);

// The speedometer's angle for a speed, km/h, or nothing where the needle keeps the angle it
// has (at 160 km/h and above either way, and rolling back slower than 1 km/h). Below 10
// km/h a dial with its own low scale turns by scaleLow per km/h and joins the main scale there.
std::optional<long double> speedometerDegrees(const Meter& meter, long double speed);

}  // namespace kestro
