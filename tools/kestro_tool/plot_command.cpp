/*
 * Draws the run curve of a line into an SVG file, with the driven speed when a trace is given. The
 * trace is read first, then the data files are loaded, and the output file is opened last, so a
 * failure in either earlier step leaves an existing picture untouched. Missing options give 2, and
 * unreadable input or a failed write gives 1.
 */
#include <fstream>
#include <iostream>
#include <sstream>

#include "commands.h"
#include "data/load_error.h"
#include "drive/drive_loader.h"
#include "run_curve_svg.h"
#include "tool_inputs.h"

namespace kestro::tool {
namespace {

// Splits at plain commas with no regard for quotes. An empty line gives no cells, and an empty
// cell after a last comma is dropped.
std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');)
    out.push_back(cell);
  return out;
}

// The rows of a kestro-tool drive trace; it must hold position and speed, and may hold
// clockTicks for the times at the stations.
std::optional<std::vector<TracePoint>> readTrace(const std::string& path, std::string* error) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) {
    *error = "cannot read " + path;
    return std::nullopt;
  }
  const std::vector<std::string> names = cells(line);
  // Columns are found by their header name, so the trace may hold further fields in whatever
  // order.
  const auto column = [&](const char* name) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name)
        return i;
    return std::nullopt;
  };
  const auto position = column("position");
  const auto speed = column("speed");
  const auto clock = column("clockTicks");
  if (!position || !speed) {
    *error = path + " has no position or no speed field (drive --fields position,speed,clockTicks)";
    return std::nullopt;
  }
  std::vector<TracePoint> points;
  while (std::getline(in, line)) {
    const std::vector<std::string> row = cells(line);
    try {
      // A missing cell throws from at() and a cell that is no number throws from the conversion;
      // the one handler below turns both into a message. It adds 2 for the header and for counting
      // from 1: after three good rows, the bad one is row 5.
      TracePoint p;
      p.positionCm = std::stold(row.at(*position));
      p.speed = std::stold(row.at(*speed));
      if (clock)
        p.clockTicks = std::stoi(row.at(*clock));
      points.push_back(p);
    } catch (const std::exception&) {
      *error = path + ": row " + std::to_string(points.size() + 2) + " is not a trace row";
      return std::nullopt;
    }
  }
  return points;
}

}  // namespace

int plotCommand(const ToolArgs& args) {
  const auto out = args.option("out");
  if (!args.option("base") || !args.option("line") || !out) {
    std::cerr << "kestro-tool plot: --base DIR, --line FILE and --out FILE.svg are required\n";
    return 2;
  }
  // Stays empty without --trace, which runCurveSvg takes as having no drive to show.
  std::vector<TracePoint> trace;
  if (const auto path = args.option("trace")) {
    std::string error;
    const auto read = readTrace(*path, &error);
    if (!read) {
      std::cerr << "kestro-tool plot: " << error << "\n";
      return 1;
    }
    trace = *read;
  }
  try {
    const LoadedDrive drive = loadDrive(driveFiles(args), settingsStore());
    std::ofstream file(*out);
    file << runCurveSvg(*drive.line, drive.vehicle ? &*drive.vehicle : nullptr, trace);
    if (!file) {
      std::cerr << "kestro-tool plot: cannot write " << *out << "\n";
      return 1;
    }
  } catch (const LoadError& error) {
    std::cerr << error.message() << "\n" << error.detail() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace kestro::tool
