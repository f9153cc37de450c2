#pragma once

#include <string>
#include <vector>

#include "core/drive_state.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"
#include "view/view_state.h"

namespace kestro {

// One engineering read-out of the value display: the caption beside it and its text.
struct ValueReadout {
  std::string caption;
  std::string text;
};

// The value display's read-outs in the order the window shows them, from a copy of the
// state; vehicle and line may be absent (a drive without them shows their counts as 0).
// Forces and pressures are whole numbers unless a decimal is named.
std::vector<ValueReadout> valueReadouts(const DriveState& state, const ViewState& view,
                                        const VehicleParams* vehicle, const LineData* line);

// The three brake bars (0..500): motor and trailer cylinders in kPa and the electric
// brake current in A, each rounded and held to the bar's range.
struct BrakeBars {
  int motor = 0;
  int trailer = 0;
  int electric = 0;
};
BrakeBars brakeBars(const DriveState& state);

}  // namespace kestro
