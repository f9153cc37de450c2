#pragma once

#include "core/drive_state.h"

namespace kestro {

struct VehicleParams;
struct LineData;

// Whether row `row` (from 0) of the vehicle's "[Others]" pictures shows. Rows with no
// role stay hidden. Row 0 is the door-open indication, row 1 takes its place within the
// stopping window of a station marked for it; row 2 the right-hand door side; rows 3
// and 6 a diesel engine running (or starting, stopping) and stopped; row 4 the
// announcement event; row 5 an ATS-P vehicle. line may be null.
bool otherImageShown(int row, const DriveState& state, const VehicleParams& vehicle,
                     const LineData* line);

}  // namespace kestro
