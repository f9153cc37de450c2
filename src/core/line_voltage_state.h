#pragma once

#include "data/fixed4.h"

namespace kestro {

// Line voltage, V: the shown value follows the target.
struct LineVoltageState {
  Fixed4 lineVoltage;
  Fixed4 lineVoltageTarget = 1500;
};

}  // namespace kestro
