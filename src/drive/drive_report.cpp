/*
 * Turns the states seen after each tick into station visits, overspeeds and protection events,
 * then into a score and lines of text. afterTick compares each state with what it kept of the tick
 * before, so the ticks must come in order. It only collects; report() judges a copy, and
 * driveReportLines puts a report into words.
 */
#include "drive/drive_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/clock.h"
#include "core/nearest_stop.h"

namespace kestro {
namespace {

// The train has left a station once its head is this far beyond the window.
constexpr long double kLeftBeyondCm = 2000;

// A station of kind 1 is never entered as passed when the train runs by it.
bool isStop(const StationData& station) {
  return station.kind != 1;
}

std::string metres(long double m) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(m));
  return text;
}

}  // namespace

DriveReportBuilder::DriveReportBuilder(const LineData& line, const VehicleParams* vehicle)
    : line_(line), vehicle_(vehicle), reached_(line.stations.size(), false) {}

// Gives the lowest limit at a video frame, with 999 standing for none. With a maxSpeed of 110 and
// a row of 75 covering the frame, the result is 75 and vehicleLimit is false; a row of 110 is not
// lower, so the limit still counts as the vehicle's.
int DriveReportBuilder::limitAt(int videoFrame, bool* vehicleLimit) const {
  int limit = vehicle_ && vehicle_->maxSpeed > 0 ? vehicle_->maxSpeed : 999;
  *vehicleLimit = limit != 999;
  for (const SpeedLimitRow& row : line_.speedLimits) {
    if (row.fromPos <= videoFrame && videoFrame <= row.toPos && row.limitSpeed < limit) {
      limit = row.limitSpeed;
      *vehicleLimit = false;
    }
  }
  return limit;
}

void DriveReportBuilder::afterTick(std::int64_t ms, const DriveState& s) {
  const long double position = s.position;
  const bool atRest = s.speed == 0;
  const bool wasMoving = lastSpeed_ != 0;
  const long double placeM = position / 100;

  // Comes to rest near a stop: a visit of that station opens, or goes on (creeping up).
  if (atRest && (wasMoving || first_)) {
    if (const std::optional<std::size_t> nearest = nearestStop(line_, position)) {
      const StationData& station = line_.stations[*nearest];
      // Another rest at the station already open updates its visit instead of adding one, so the
      // stop error is that of the last rest.
      if (!open_ || report_.stations[*open_].index != static_cast<int>(*nearest)) {
        DriveReport::Station visit;
        visit.index = static_cast<int>(*nearest);
        visit.name = station.name;
        visit.windowM = static_cast<long double>(station.stopTolerance) / 100;
        visit.scheduledDepartureTicks = station.departTime;
        // A train standing at the first tick did not arrive there; without an arrival, report()
        // does not judge that stop.
        if (!first_)
          visit.arrivalTicks = s.clockTicks;
        report_.stations.push_back(visit);
        open_ = report_.stations.size() - 1;
        reached_[*nearest] = true;
      }
      DriveReport::Station& visit = report_.stations[*open_];
      visit.stopped = true;
      visit.rests += first_ ? 0 : 1;
      // Distances are in cm: a mark at 150000 and the head at 149850 give 1.5 m, short of the
      // mark.
      visit.stopErrorM = (static_cast<long double>(station.stopPointDistance) - position) / 100;
      visit.inWindow = std::fabs(visit.stopErrorM) <= visit.windowM;
    }
  }
  if (open_ && s.doorsOpen)
    report_.stations[*open_].doorsOpened = true;
  // Each new start overwrites the time, so after creeping up the departure is the last start. A
  // train already moving at the first tick has no known start, hence first_.
  if (!atRest && !wasMoving && !first_)
    startedMoving_ = s.clockTicks;

  // Leaves the open station, or runs through a stop it never rested at.
  if (open_) {
    DriveReport::Station& visit = report_.stations[*open_];
    const StationData& station = line_.stations[static_cast<std::size_t>(visit.index)];
    if (position > static_cast<long double>(station.rearMarkDistance) + kLeftBeyondCm) {
      visit.departureTicks = startedMoving_;
      open_.reset();
    }
  }
  for (std::size_t i = 0; i < line_.stations.size(); ++i) {
    const StationData& station = line_.stations[i];
    // A stop is entered as passed at most once, and not at all if the train has rested there.
    if (reached_[i] || !isStop(station))
      continue;
    if (position > static_cast<long double>(station.rearMarkDistance) + kLeftBeyondCm) {
      reached_[i] = true;
      DriveReport::Station visit;
      visit.index = static_cast<int>(i);
      visit.name = station.name;
      visit.windowM = static_cast<long double>(station.stopTolerance) / 100;
      visit.scheduledDepartureTicks = station.departTime;
      visit.passed = true;
      visit.note = "passed without stopping";
      report_.stations.push_back(visit);
    }
  }

  // Overspeeds: one event for each stretch of ticks above the limit in force.
  bool vehicleLimit = false;
  const int limit = limitAt(s.videoFrame, &vehicleLimit);
  const long double speed = std::fabs(s.speed);
  if (speed > limit) {
    if (!overspeeding_) {
      report_.overspeeds.push_back({ms, s.clockTicks, placeM, limit, vehicleLimit, speed, ms});
      overspeeding_ = true;
    }
    // back() is the event still running, since overspeeding_ is set only once one has been added.
    DriveReport::Overspeed& event = report_.overspeeds.back();
    event.topSpeed = std::max(event.topSpeed, speed);
    event.lastMs = ms;
  } else {
    overspeeding_ = false;
  }

  // Protection events: the moment each demand begins.
  const auto edge = [&](bool now, bool& before, const char* kind) {
    // A demand that lasts many ticks adds one event. The kept flags begin false, so one already
    // present at the first tick counts too.
    if (now && !before)
      report_.protections.push_back({kind, ms, s.clockTicks, placeM, s.speed});
    before = now;
  };
  edge(s.atsAlarm, ats_, "ats-alarm");
  edge(s.safetyEmergency, emergency_, "protection-emergency-brake");
  edge(s.safetyServiceBrake, service_, "protection-service-brake");

  // Kept last, because the checks above still need the previous tick's values.
  lastSpeed_ = s.speed;
  first_ = false;
}

// Scores and notes go into a copy, so calling this in mid-drive, even repeatedly, leaves the
// collected facts as they were.
DriveReport DriveReportBuilder::report() const {
  DriveReport report = report_;
  int score = 100;
  for (DriveReport::Station& station : report.stations) {
    if (station.passed) {
      score -= 20;
      continue;
    }
    // The station the drive began at has no stop of the driver's to judge.
    const bool stoppedByDriver = station.arrivalTicks.has_value();
    if (stoppedByDriver && !station.inWindow) {
      score -= 10;
      const long double off = std::fabs(station.stopErrorM);
      station.note =
          "stopped " + metres(off) + " m " + (station.stopErrorM > 0 ? "short of" : "beyond") +
          " the stop mark; the doors open only within " + metres(station.windowM) + " m of it";
    } else if (stoppedByDriver && station.windowM > 0) {
      // Costs up to 3 points: 0.3 m off in a window of 0.5 m is 1.8, rounded to 2. The test for a
      // window above 0 avoids a division by zero.
      score -= static_cast<int>(std::lround(3 * std::fabs(station.stopErrorM) / station.windowM));
    }
    if (station.departureTicks && station.scheduledDepartureTicks > 0) {
      // Whole seconds, cut towards zero: leaving 29 ticks early gives 0 and costs nothing, 30
      // ticks early gives -1. Leaving 1350 ticks late is 45 s and costs 4 points.
      const int lateSeconds = (*station.departureTicks - station.scheduledDepartureTicks) / 30;
      if (lateSeconds < 0)
        score -= 5;  // left before the time
      else
        score -= std::min(10, lateSeconds / 10);
    }
  }
  score -= 5 * static_cast<int>(report.overspeeds.size());
  score -= 10 * static_cast<int>(report.protections.size());
  report.score = std::clamp(score, 0, 100);
  return report;
}

std::vector<std::string> driveReportLines(const DriveReport& report) {
  std::vector<std::string> lines;
  for (const DriveReport::Station& s : report.stations) {
    std::string line = s.name + ": ";
    if (s.passed) {
      line += "passed without stopping";
    } else {
      line += "stop " + metres(s.stopErrorM) + " m" + (s.inWindow ? "" : " (outside the window)");
      if (s.arrivalTicks)
        line += ", arrived " + timecalc(*s.arrivalTicks);
      if (s.departureTicks)
        line += ", departed " + timecalc(*s.departureTicks);
      if (s.scheduledDepartureTicks > 0)
        line += " (timetable " + timecalc(s.scheduledDepartureTicks) + ")";
      if (!s.note.empty())
        line += "; " + s.note;
    }
    lines.push_back(line);
  }
  for (const DriveReport::Overspeed& o : report.overspeeds) {
    lines.push_back("overspeed " + metres(o.topSpeed) + " km/h over " + std::to_string(o.limit) +
                    " km/h at " + metres(o.placeM) + " m, " + timecalc(o.clockTicks));
  }
  for (const DriveReport::ProtectionEvent& p : report.protections)
    lines.push_back(p.kind + " at " + metres(p.placeM) + " m, " + timecalc(p.clockTicks));
  lines.push_back("score " + std::to_string(report.score));
  return lines;
}

}  // namespace kestro
