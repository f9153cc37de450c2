#pragma once

#include "core/drive_state.h"
#include "data/vehicle_basics.h"
#include "route/line_data.h"

namespace kestro {

// The forces of one tick of the speed integration, N. v is the speed, km/h, at the start
// of the tick; resistanceForce and wheelForce are stored (rounded) after every term.

// m/s².
inline constexpr long double kGravity = 9.8L;

// Mass in t that drives the train: all of it on a diesel railcar, the motor cars on an
// electric train.
long double drivingMass(const VehicleBasics& vehicle);

// Adhesion coefficient in use, and the adhesion limit of wheelForce, for the notch in
// effect; without power or brake both keep their values.
void updateAdhesionCoefficient(DriveState& s, const LineData& line, long double v);
void updateAdhesionLimit(DriveState& s, const VehicleBasics& vehicle);
// Wheel slip under power and skid under braking, with wheelSlip.
void limitByAdhesion(DriveState& s, const VehicleBasics& vehicle);

// Gradient force from trainGradient, and the air resistance of a tunnel.
void addGradientForce(DriveState& s, const VehicleBasics& vehicle);
void addTunnelResistance(DriveState& s, const VehicleBasics& vehicle, const LineData& line,
                         long double v);
// Starting and running resistance. They only oppose motion: at rest the starting
// resistance holds the train against a pull up to its own size. Returns the force they
// added to resistanceForce, N, so that the integration can keep them from reversing the
// train.
long double addStartingAndRunningResistance(DriveState& s, const VehicleBasics& vehicle,
                                            long double v);

}  // namespace kestro
