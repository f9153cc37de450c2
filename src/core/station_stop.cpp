// A stop at a station, while the train is in its window: arrival, doors, the departure
// sequence from the timetable and the end of the line.
#include <cmath>
#include <cstdint>

#include "core/callouts.h"
#include "core/sound_cues.h"
#include "core/station_rules.h"
#include "core/stations_doors.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro {
namespace {

struct Stop {
  DriveContext& context;
  DriveState& state;
  const LineData& line;
  const StationData& station;
  StationFlags& flags;
  int i;

  bool firstStation() const { return i == 0; }
  bool lastStation() const { return i == line.stationCount() - 1; }
  bool oneMan() const { return oneManOperation(context); }
  int arrivalChannel() const { return environmentChannel(context, station.arrivalSound); }
  // clockTicks since the present station sequence began.
  std::int64_t sinceDwellStart() const {
    return std::int64_t{state.clockTicks} - state.dwellStartClock;
  }

  void playArrivalSound() { playFromStart(context.sound, arrivalChannel()); }
  void beginDwell() { state.dwellStartClock = state.clockTicks; }
};

// The cab sound between two stations, when the line has exactly one.
const CabSoundRow* onlyCabSound(const LineData& line) {
  return line.cabSounds.size() == 1 ? &line.cabSounds.front() : nullptr;
}

// Stopped at the first station: the doors stand open from the start of the drive.
void stopAtFirstStation(Stop& s) {
  if (s.station.kind != kStationStop || !s.firstStation() || !stopped(s.state) ||
      s.flags.stopHandled)
    return;
  playFromStart(s.context.sound, environmentChannel(s.context, 0));
  s.beginDwell();
  s.flags.stopHandled = true;
  s.state.departureCallPending = true;
}

// One-man: the driver opens the doors himself; call the stop once.
void oneManStopped(Stop& s) {
  if (s.station.kind != kStationStop || !s.oneMan() || s.state.doorsOpen || !stopped(s.state) ||
      s.flags.oneManCallDone)
    return;
  s.flags.oneManCallDone = true;
  stationCallout(s.context, StationMoment::Stopped);
}

void conductorOpensDoors(Stop& s) {
  if (s.station.kind != kStationStop || s.oneMan() || s.state.doorsOpen ||
      !(std::fabs(s.state.speed) < 0.1L))
    return;
  stationCallout(s.context, StationMoment::Stopped);
  Door_operate(s.context);
  s.flags.stopHandled = true;
  s.playArrivalSound();
  s.beginDwell();
  stationCallout(s.context, StationMoment::DoorsOpened);
  s.state.departureCallPending = true;
  if (const CabSoundRow* cab = onlyCabSound(s.line); cab && cab->toStation == s.i)
    stopSound(s.context.sound, environmentChannel(s.context, cab->cabSound));
}

void oneManDoorsOpened(Stop& s) {
  if (s.station.kind != kStationStop || !s.oneMan() || !s.state.doorsOpen || s.flags.stopHandled ||
      !stopped(s.state))
    return;
  s.playArrivalSound();
  s.beginDwell();
  s.flags.stopHandled = true;
  stationCallout(s.context, StationMoment::DoorsOpened);
  s.state.departureCallPending = true;
  chooseNextStopTarget(s.context, s.i);
}

void stopWithoutDoors(Stop& s) {
  if (s.station.kind != kStationStopNoDoors || s.flags.stopHandled || !stopped(s.state))
    return;
  s.playArrivalSound();
  s.beginDwell();
  s.flags.stopHandled = true;
  s.state.departureCallPending = true;
}

// The departure sound ends at the departure time, but never starts before the arrival
// sound has had its length.
void beginDeparture(Stop& s) {
  const std::int64_t departureLength = soundTicks(s.context, s.station.departureSound);
  if (!(s.state.clockTicks > std::int64_t{s.station.departTime} - departureLength) ||
      s.flags.departureBegun ||
      !(s.sinceDwellStart() > soundTicks(s.context, s.station.arrivalSound)))
    return;
  const bool ready = (s.station.kind >= kStationStopNoDoors && s.state.speed < 0.1L) ||
                     (s.station.kind == kStationStop && s.state.doorsOpen);
  if (!ready)
    return;
  // At the last stop there is no next one: the departure does not begin, and the end of
  // the line below still ends the drive.
  if (!chooseNextStopTarget(s.context, s.i))
    return;
  s.state.departedTextStation = s.i;
  s.state.nextStopTextStation = s.state.targetStation;
  playFromStart(s.context.sound, environmentChannel(s.context, s.station.departureSound));
  s.flags.departureBegun = true;
  s.state.departureMarkerShown = false;
  s.beginDwell();
  stationCallout(s.context, StationMoment::DepartureSound);
  if (s.station.kind == kStationStopNoDoors)
    playFromStart(s.context.sound, s.context.vehicle ? s.context.vehicle->soundDepSign : -1);
}

void conductorClosesDoors(Stop& s) {
  if (s.oneMan() || !(s.state.clockTicks > s.station.departTime) || !s.state.doorsOpen ||
      !s.flags.departureBegun || !s.flags.stopHandled || s.flags.doorsClosedHere ||
      !(s.sinceDwellStart() > soundTicks(s.context, s.station.departureSound)))
    return;
  Door_operate(s.context);
  s.flags.doorsClosedHere = true;
  stopSound(s.context.sound, s.arrivalChannel());
  stationCallout(s.context, StationMoment::DepartureSoundEnd);
  if (const CabSoundRow* cab = onlyCabSound(s.line);
      cab && cab->fromStation <= s.i && s.i < cab->toStation) {
    const int channel = environmentChannel(s.context, cab->cabSound);
    if (!isPlaying(s.context.sound, channel))
      playFromStart(s.context.sound, channel, true);
  }
}

// Standing at the last station with the arrival sound over ends the drive, once.
void endOfLine(Stop& s) {
  if (!s.lastStation() || !stopped(s.state) || s.state.driveEndRequested ||
      isPlaying(s.context.sound, s.arrivalChannel()))
    return;
  const bool atDoors = s.station.kind == kStationStop && s.state.doorsOpen;
  if (!atDoors && s.station.kind < kStationStopNoDoors)
    return;
  // What the back button does: the window closes at its next frame.
  s.state.closeRequested = true;
  s.state.driveEndRequested = true;
}

}  // namespace

void runStationStop(DriveContext& context, int i) {
  DriveState& state = context.state;
  StationFlags& flags = flagsOf(state, i);
  if (!flags.inWindow || flags.doorsClosedHere)
    return;
  Stop s{context, state, *context.line, context.line->stations[static_cast<std::size_t>(i)],
         flags,   i};
  stopAtFirstStation(s);
  oneManStopped(s);
  conductorOpensDoors(s);
  oneManDoorsOpened(s);
  stopWithoutDoors(s);
  beginDeparture(s);
  conductorClosesDoors(s);
  endOfLine(s);
}

}  // namespace kestro
