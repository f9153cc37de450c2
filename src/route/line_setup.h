#pragma once

#include "route/line_data.h"

namespace kestro {

// Derives what a drive needs from a loaded line: the end distance of every speed
// profile segment and every computed distance of the tables, the ATS-P target list
// sorted by distance, the station jump menu, and the run-time fields in their start
// values. Runs once the line file has been read; may run again on the same data.
void setUpLine(LineData& line);

// Clears the run-time fields of the rows to their start values: switches not done,
// time checks not called, speed checks not passed, signals at aspect 0, traffic lights
// in their first phase with its full length.
void resetLineRunState(const LineData& line);

}  // namespace kestro
