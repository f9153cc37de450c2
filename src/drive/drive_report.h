#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/drive_state.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro {

// The driver's report of one drive, built from the state after each tick. Times are
// clockTicks (1/30 s since midnight) with the drive time in ms beside them; places are
// the train's head in m from the origin of the line's distances.
struct DriveReport {
  struct Station {
    int index = 0;
    std::string name;
    bool stopped = false;  // came to rest near it (false: passed, or not reached)
    bool passed = false;   // ran through a stop without stopping
    // The last rest before leaving: stop mark minus the train's head, m; above 0 short
    // of the mark, below 0 beyond it.
    long double stopErrorM = 0;
    long double windowM = 0;  // the stopping window: the doors open within +- this
    bool inWindow = false;
    bool doorsOpened = false;
    int rests = 0;  // times the train came to rest there (more than 1: it crept up)
    std::optional<int> arrivalTicks;
    std::optional<int> departureTicks;
    int scheduledDepartureTicks = 0;  // 0: no time in the timetable
    std::string note;                 // why something went wrong, in plain words
  };
  struct Overspeed {
    std::int64_t ms = 0;
    int clockTicks = 0;
    long double placeM = 0;
    int limit = 0;              // km/h
    bool vehicleLimit = false;  // the vehicle's own top speed, not a line limit
    long double topSpeed = 0;   // km/h
    std::int64_t lastMs = 0;
  };
  struct ProtectionEvent {
    std::string kind;  // "ats-alarm", "protection-emergency-brake", "protection-service-brake"
    std::int64_t ms = 0;
    int clockTicks = 0;
    long double placeM = 0;
    long double speed = 0;
  };

  std::vector<Station> stations;  // in line order, the stations the drive reached
  std::vector<Overspeed> overspeeds;
  std::vector<ProtectionEvent> protections;
  int score = 100;  // 0 to 100
};

// Watches a drive tick by tick. A station counts as reached once the train comes to rest
// near it or runs past its stopping window.
class DriveReportBuilder {
 public:
  DriveReportBuilder(const LineData& line, const VehicleParams* vehicle);

  // The state right after the tick that ended at ms of drive time.
  void afterTick(std::int64_t ms, const DriveState& state);
  // The report as it stands: a station being stopped at is reported without departure.
  DriveReport report() const;

 private:
  int limitAt(int videoFrame, bool* vehicleLimit) const;

  const LineData& line_;
  const VehicleParams* vehicle_;
  DriveReport report_;
  std::optional<std::size_t> open_;  // the station in report_.stations being stopped at
  std::optional<int> startedMoving_;
  long double lastSpeed_ = 0;
  bool first_ = true;
  std::vector<bool> reached_;
  bool ats_ = false;
  bool emergency_ = false;
  bool service_ = false;
  bool overspeeding_ = false;
};

// The report as the driving window shows it, one line each: the stations, the overspeeds
// and protection events, and the score.
std::vector<std::string> driveReportLines(const DriveReport& report);

}  // namespace kestro
