#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro::tool {

// One finding of kestro-tool check: a fault that makes the program refuse a file, or a
// warning about something the program accepts but a driver would not want.
struct CheckProblem {
  enum class Severity { kError, kWarning };
  Severity severity = Severity::kError;
  std::string file;
  int line = 0;  // 1-based; 0 when the finding belongs to no one line
  std::string group;
  std::string message;  // the program's own message for an error
  std::string hint;     // what is wrong, in plain words
};

// What the consistency checks look at: what the loaders read (in their collecting mode),
// the files they were read from, and the frames of the main video (none when it could not
// be opened).
struct CheckedData {
  const VehicleParams* vehicle = nullptr;
  std::filesystem::path vehicleFile;
  std::filesystem::path vehicleDir;
  const LineData* line = nullptr;
  std::filesystem::path lineFile;
  std::filesystem::path baseDir;
  std::optional<int> videoFrames;
};

// The warnings the loaders do not give: stations and timetable out of order, a recording
// speed profile with gaps or overlaps, positions beyond the end of the video, sound files
// named but missing, rows that name rows that do not exist, and values no train reaches.
std::vector<CheckProblem> consistencyWarnings(const CheckedData& data);

}  // namespace kestro::tool
