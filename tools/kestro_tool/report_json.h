#pragma once

#include <string>

#include "drive/drive_report.h"

namespace kestro::tool {

// The drive report as kestro-tool drive --report writes it: times as clockTicks and as
// clock texts, places in m, stop errors in m (above 0 short of the mark).
std::string driveReportJson(const DriveReport& report);

}  // namespace kestro::tool
