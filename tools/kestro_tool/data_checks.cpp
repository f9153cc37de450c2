/*
 * Compares the loaded line and vehicle with themselves, with the length of the video and with the
 * sound files on disk, and gives a warning for each oddity. One entry function runs the checks for
 * whichever of the two was loaded, and all of them add to one result list through Findings. The
 * loaded tables are checked by row index; RowLines reads the line file's text again to turn an
 * index into a line number. Nothing here changes the data or raises an error.
 */
#include "data_checks.h"

#include <algorithm>

#include "data/text_file.h"
#include "platform/file_path.h"
#include "platform/format_fault.h"

namespace kestro::tool {
namespace {

// Lines of a data file, for placing a warning about row n of a table at its line: the
// rows of the last section with that key, counted back from its "#" line, since a
// table holds the rows of the last section that gave them.
class RowLines {
 public:
  // Reads the text once, for all checks of the line. After a failed read lines_ stays empty, and
  // each lookup gives 0.
  explicit RowLines(const std::filesystem::path& file) {
    try {
      lines_ = TextFile::read(file).lines();
    } catch (const FormatFault&) {
      // The loaders have reported the file; warnings then go without lines.
    }
  }

  // Searches from the end, so the last section with the key is found, and gives its 1-based line
  // or 0. The key must stand at the very start of the line. The index is tested before it is
  // lowered, so the unsigned count stops at 0 without wrapping.
  int header(std::string_view key) const {
    for (std::size_t i = lines_.size(); i-- > 0;) {
      if (lines_[i].rfind(key, 0) == 0)
        return static_cast<int>(i) + 1;
    }
    return 0;
  }

  // The line of row `row` of rowCount rows of the last section with the key.
  int row(std::string_view key, std::size_t row, std::size_t rowCount) const {
    const int first = header(key);
    if (first == 0)
      return 0;
    // first is 1-based, so used as an index it already points to the line after the header.
    std::size_t end = static_cast<std::size_t>(first);
    while (end < lines_.size() && !isTerminator(lines_[end]))
      ++end;
    const std::size_t firstRow = end - std::min(rowCount, end - static_cast<std::size_t>(first));
    return static_cast<int>(firstRow + row) + 1;
  }

 private:
  std::vector<std::string> lines_;
};

// Adds warnings to a vector owned by the caller, which must outlive this object. The text goes
// into the hint and the message stays empty, as the message is kept for the program's own errors.
class Findings {
 public:
  explicit Findings(std::vector<CheckProblem>& out) : out_(out) {}
  void warn(const std::filesystem::path& file, int line, std::string group, std::string hint) {
    out_.push_back({CheckProblem::Severity::kWarning, file.string(), line, std::move(group), "",
                    std::move(hint)});
  }

 private:
  std::vector<CheckProblem>& out_;
};

// Turns ticks of 1/30 s into a time of day and drops the rest: 1098015 ticks are 36600 s, shown as
// 10:10:00. The hours are cut to two digits.
std::string clockText(int ticks) {
  const int seconds = ticks / 30;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600 % 100, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// A stop is a station the train is meant to stop at (every kind but the passing point).
bool isStop(const StationData& station) {
  return station.kind != 1;
}

// Checks positions, stopping windows and sounds station by station, then the departure times, then
// the passing times of [Time].
void checkStations(const CheckedData& d, const RowLines& rows, Findings& f) {
  const LineData& line = *d.line;
  const auto& stations = line.stations;
  const std::size_t n = stations.size();
  // There is no return here: the station loops then do nothing, but the [Time] rows are still
  // checked.
  if (n == 0)
    f.warn(d.lineFile, 0, "[Station]", "the line has no stations: the drive has no stop");
  for (std::size_t i = 0; i < n; ++i) {
    const StationData& s = stations[i];
    const int at = rows.row("[Station]", i, n);
    // Two stations at the same position are also reported, since each must lie strictly after the
    // one before.
    if (i > 0 && s.stopPos <= stations[i - 1].stopPos) {
      f.warn(d.lineFile, at, "[Station]",
             s.name + " stands at " + std::to_string(s.stopPos) + ", not after " +
                 stations[i - 1].name + " at " + std::to_string(stations[i - 1].stopPos) +
                 ": stations go in the order they are passed");
    }
    // A passing point needs no window, so only stops are checked.
    if (isStop(s) && s.stopTolerance <= 0) {
      f.warn(d.lineFile, at, "[Station]",
             s.name + " has a stopping window of " + std::to_string(s.stopTolerance) +
                 " cm: no stop can be right");
    }
    for (const int sound : {s.arrivalSound, s.departureSound, s.stationSound}) {
      // Sound 0 is accepted even when the list is empty, because the bound is at least 1. With 3
      // sounds, 0 to 2 pass and 3 is reported.
      if (sound < 0 ||
          static_cast<std::size_t>(sound) >= std::max<std::size_t>(1, line.envSounds.size())) {
        f.warn(d.lineFile, at, "[Station]",
               s.name + " names sound " + std::to_string(sound) + ", but [SoundData] has " +
                   std::to_string(line.envSounds.size()) + " sounds");
      }
    }
  }
  // Departure times of the stops, in the order the stops come.
  const StationData* previous = nullptr;
  // The last station is left out, so its departure time is not compared.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const StationData& s = stations[i];
    // Passing points and stops with no time above 0 are skipped, and they do not become the one to
    // compare with either.
    if (!isStop(s) || s.departTime <= 0)
      continue;
    // Equal times pass; only an earlier one is reported.
    if (previous && s.departTime < previous->departTime) {
      f.warn(d.lineFile, rows.row("[Station]", i, n), "[Station]",
             s.name + " departs at " + clockText(s.departTime) + ", before " + previous->name +
                 " at " + clockText(previous->departTime) + ": the timetable goes backwards");
    }
    // Moves on even after a warning, so one bad time does not bring a warning for each later stop:
    // departures 900, 600, 750 give a single warning, for 600.
    previous = &s;
  }
  const auto& times = line.timeChecks;
  // Starts at the second row, as each is compared with the one above it; a table of one row or
  // none gives nothing.
  for (std::size_t i = 1; i < times.size(); ++i) {
    if (times[i].checkTime < times[i - 1].checkTime) {
      f.warn(d.lineFile, rows.row("[Time]", i, times.size()), "[Time]",
             "passing time " + clockText(times[i].checkTime) + " comes before the one above it (" +
                 clockText(times[i - 1].checkTime) + ")");
    }
  }
}

// Segments are expected to join up, each beginning exactly where the one above ends.
void checkSpeedProfile(const CheckedData& d, const RowLines& rows, Findings& f) {
  const auto& profile = d.line->speedProfile;
  if (profile.empty()) {
    f.warn(d.lineFile, 0, "[SpeedUnit]",
           "the line has no recording speed profile: every distance is 0");
    // With no rows, the checks below have nothing to look at.
    return;
  }
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const SpeedUnitRow& row = profile[i];
    const int at = rows.row("[SpeedUnit]", i, profile.size());
    if (row.toPos < row.fromPos) {
      f.warn(d.lineFile, at, "[SpeedUnit]",
             "the segment ends at " + std::to_string(row.toPos) + ", before it begins at " +
                 std::to_string(row.fromPos));
    }
    // Both bounds are allowed, so 0 and 400 km/h give no warning.
    if (row.speedAtFrom < 0 || row.speedAtTo < 0 || row.speedAtFrom > 400 || row.speedAtTo > 400)
      f.warn(d.lineFile, at, "[SpeedUnit]", "a recording speed outside 0 to 400 km/h");
    if (i == 0)
      continue;
    // Only the segment directly above is compared. If it ends at 500, a start at 520 is a gap from
    // 500 to 520, a start at 480 an overlap from 480 to 500, and a start at 500 is right.
    const int previousEnd = profile[i - 1].toPos;
    if (row.fromPos > previousEnd) {
      f.warn(d.lineFile, at, "[SpeedUnit]",
             "gap from " + std::to_string(previousEnd) + " to " + std::to_string(row.fromPos) +
                 ": positions there have no distance");
    } else if (row.fromPos < previousEnd) {
      f.warn(d.lineFile, at, "[SpeedUnit]",
             "overlaps the segment above from " + std::to_string(row.fromPos) + " to " +
                 std::to_string(previousEnd));
    }
  }
}

// Does nothing when the video could not be opened, as its length is then unknown.
void checkVideoEnd(const CheckedData& d, const RowLines& rows, Findings& f) {
  if (!d.videoFrames)
    return;
  // Positions count 1/30 s; the video shows one frame every two positions.
  const long long lastPos = 2LL * std::max(0, *d.videoFrames - 1);
  // The last position itself is still inside: 901 frames give a last position of 1800, so 1800
  // passes and 1801 is reported. A video of 0 frames gives 0, not a negative end.
  const auto beyond = [&](long long pos) { return pos > lastPos; };
  const auto where = [&](long long pos) {
    return "position " + std::to_string(pos) + " lies beyond the end of the video (" +
           std::to_string(*d.videoFrames) + " frames, last position " + std::to_string(lastPos) +
           ")";
  };
  const LineData& line = *d.line;
  for (std::size_t i = 0; i < line.stations.size(); ++i) {
    if (beyond(line.stations[i].stopPos)) {
      f.warn(d.lineFile, rows.row("[Station]", i, line.stations.size()), "[Station]",
             line.stations[i].name + ": " + where(line.stations[i].stopPos));
    }
  }
  for (std::size_t i = 0; i < line.signals.size(); ++i) {
    if (beyond(line.signals[i].signalPos))
      f.warn(d.lineFile, rows.row("[Signal]", i, line.signals.size()), "[Signal]",
             where(line.signals[i].signalPos));
  }
  // A limit is judged by where it begins; its end is not looked at.
  for (std::size_t i = 0; i < line.speedLimits.size(); ++i) {
    if (beyond(line.speedLimits[i].fromPos))
      f.warn(d.lineFile, rows.row("[SpeedLimit]", i, line.speedLimits.size()), "[SpeedLimit]",
             where(line.speedLimits[i].fromPos));
  }
}

// Station numbers count from 0, so with 5 stations 0 to 4 are valid and 5 is reported.
void checkLineReferences(const CheckedData& d, const RowLines& rows, Findings& f) {
  const LineData& line = *d.line;
  const int stations = line.stationCount();
  for (std::size_t i = 0; i < line.preTrainRows.size(); ++i) {
    const int station = line.preTrainRows[i].stationIndex;
    if (station < 0 || station >= stations) {
      f.warn(d.lineFile, rows.row("[Pre_Train]", i, line.preTrainRows.size()), "[Pre_Train]",
             "names station " + std::to_string(station) + ", but the line has " +
                 std::to_string(stations) + " (numbered from 0)");
    }
  }
  for (std::size_t i = 0; i < line.movieSwitches.size(); ++i) {
    const MovieSwitchData& s = line.movieSwitches[i];
    // The target is checked as a station number only for switch kind 2; other kinds pass
    // unchecked.
    if (s.switchKind == 2 && (s.target < 0 || s.target >= stations)) {
      f.warn(d.lineFile, rows.row("[MovieSwitch]", i, line.movieSwitches.size()), "[MovieSwitch]",
             "places the train at station " + std::to_string(s.target) + ", but the line has " +
                 std::to_string(stations) + " (numbered from 0)");
    }
  }
  for (std::size_t i = 0; i < line.speedLimits.size(); ++i) {
    const int speed = line.speedLimits[i].limitSpeed;
    // 0 to 400 pass, and so does 999 as the one value above that range; 401 and 998 are reported.
    if (speed < 0 || (speed > 400 && speed != 999)) {
      f.warn(d.lineFile, rows.row("[SpeedLimit]", i, line.speedLimits.size()), "[SpeedLimit]",
             "a limit of " + std::to_string(speed) + " km/h is beyond any train");
    }
  }
}

// The sound files of one section that are named but not there, as one warning.
class MissingSounds {
 public:
  MissingSounds(const std::filesystem::path& dir, const std::filesystem::path& file,
                std::string group)
      : dir_(dir), file_(file), group_(std::move(group)) {}

  // An empty name means that no sound is given, so it is not missing. A name that comes twice is
  // counted twice.
  void check(const std::string& name) {
    if (name.empty())
      return;
    std::error_code error;
    const auto path = resolveDataPath(dir_, name);
    // The overload with an error code does not throw on a file system error, so a file whose state
    // cannot be read counts as missing.
    if (!path || !std::filesystem::is_regular_file(*path, error))
      missing_.push_back(name);
  }

  void report(Findings& f) const {
    if (missing_.empty())
      return;
    std::string names = missing_.front();
    // Only the first name is spelled out: with a, b and c missing the text says "a and 2 more".
    if (missing_.size() > 1)
      names += " and " + std::to_string(missing_.size() - 1) + " more";
    f.warn(file_, 0, group_,
           "sound file " + names + " not found in " + dir_.string() + ": silent in the drive");
  }

 private:
  std::filesystem::path dir_;
  std::filesystem::path file_;
  std::string group_;
  std::vector<std::string> missing_;
};

// Each of the three sections has its own collector, so a line gets at most one warning about
// sounds per section.
void checkLineSounds(const CheckedData& d, Findings& f) {
  const LineData& line = *d.line;
  MissingSounds env(d.baseDir, d.lineFile, "[SoundData]");
  for (const std::string& name : line.envSounds)
    env.check(name);
  env.report(f);
  MissingSounds fixed(d.baseDir, d.lineFile, "[KankoSound1]");
  for (const std::string& name : line.kankoFiles)
    fixed.check(name);
  fixed.report(f);
  MissingSounds more(d.baseDir, d.lineFile, "[KankoSound2]");
  for (const Kanko& kanko : line.kankoRows)
    more.check(kanko.fileName);
  more.report(f);
}

// The sound loops stop at the stated count or at the size of the table, whichever is smaller, so a
// count that is too high does not read past the end.
void checkVehicle(const CheckedData& d, Findings& f) {
  const VehicleParams& v = *d.vehicle;
  MissingSounds sounds(d.vehicleDir, d.vehicleFile, "running sounds");
  for (int i = 0; i < v.driveSoundCount && i < static_cast<int>(v.driveSounds.size()); ++i)
    sounds.check(v.driveSounds[static_cast<std::size_t>(i)]);
  for (int i = 0; i < v.motorSoundCount && i < static_cast<int>(v.motorSounds.size()); ++i)
    sounds.check(v.motorSounds[static_cast<std::size_t>(i)].fileName);
  for (int i = 0; i < v.gearSoundCount && i < static_cast<int>(v.gearSounds.size()); ++i)
    sounds.check(v.gearSounds[static_cast<std::size_t>(i)].fileName);
  sounds.report(f);
  if (v.maxSpeed > 400)
    f.warn(d.vehicleFile, 0, "[MaxSpeed]",
           std::to_string(v.maxSpeed) + " km/h is beyond any train on rails");
  // Both values must be above 0; this also keeps the division below from dividing by 0.
  if (v.cars > 0 && v.tons > Fixed4(0)) {
    const long double perCar = v.tons.value() / v.cars;
    // The limits are wider than the range in the hint, so an unusual car still passes. 320 t over
    // 10 cars is 32 and passes; 48 t over 10 is 4.8 and is reported as "about 4", since the cast
    // drops the fraction.
    if (perCar < 5 || perCar > 150) {
      f.warn(d.vehicleFile, 0, "[Tons]",
             "about " + std::to_string(static_cast<int>(perCar)) +
                 " t a car: a railway car weighs some 20 to 70 t");
    }
  }
}

}  // namespace

// Warnings about the line come first, then those about the vehicle. With neither loaded the list
// is empty.
std::vector<CheckProblem> consistencyWarnings(const CheckedData& data) {
  std::vector<CheckProblem> out;
  Findings findings(out);
  if (data.line) {
    const RowLines rows(data.lineFile);
    checkStations(data, rows, findings);
    checkSpeedProfile(data, rows, findings);
    checkVideoEnd(data, rows, findings);
    checkLineReferences(data, rows, findings);
    checkLineSounds(data, findings);
  }
  if (data.vehicle)
    checkVehicle(data, findings);
  return out;
}

}  // namespace kestro::tool
