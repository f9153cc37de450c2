#pragma once

#include "route/line_data.h"

namespace kestro {

// Derives what a drive needs from a loaded line: the end distance of every speed
// profile segment and every computed distance of the tables, the ATS-P target list
// sorted by distance and the station jump menu. Runs once the line file has been read;
// may run again on the same data.
void setUpLine(LineData& line);

}  // namespace kestro
