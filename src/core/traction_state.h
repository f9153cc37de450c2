#pragma once

#include "data/fixed4.h"

namespace kestro {

// Electric traction: the power-notch delay of the fast step and the currents of the tick.
// Currents in A.
struct TractionState {
  int powerDelayTicks = 0;      // fast steps counted since the power handle moved
  Fixed4 wheelForceSnapshot;    // N: wheelForce at the end of the last traction step
  int motorCurrent = 0;         // current-controlled traction
  int currentStage = 0;         // row of the automatic notching stages reached
  int ammeterCurrent = 0;       // positive powering, negative electric braking
  int brakeStage = 0;           // row of the electric brake stages reached
  bool lampFinVisible = false;  // "[Lamp_Fin]": automatic notching complete at this notch
};

}  // namespace kestro
