#pragma once

#include <cstddef>

#include "data/power_characteristics.h"

namespace kestro {

// The rows of gear gear: a gear the vehicle file gave no row for (neutral on a table
// without one, a driver's lever beyond the table) reads a zero row.
inline EngineRow engineRowFor(const PowerCharacteristics& power, int gear) {
  if (gear < 0 || gear >= power.engineRowCount ||
      static_cast<std::size_t>(gear) >= power.engineRows.size())
    return EngineRow{};
  return power.engineRows[static_cast<std::size_t>(gear)];
}

inline EngineRate engineRateFor(const PowerCharacteristics& power, int gear) {
  if (gear < 0 || gear >= power.engineRateCount ||
      static_cast<std::size_t>(gear) >= power.engineRates.size())
    return EngineRate{};
  return power.engineRates[static_cast<std::size_t>(gear)];
}

}  // namespace kestro
