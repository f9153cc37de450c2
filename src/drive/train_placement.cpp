// Putting the train somewhere else on its line: a saved state restored, or the station
// jump. Neither replays the drive: the train is set down at the new place and everything
// that belonged to the moment left (switch movie, run-time flags of the rows behind,
// sounds, signals in view, alarms, handles) is reset, as if the train had come there.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "controls/handle_model.h"
#include "core/finite_arithmetic.h"
#include "core/station_rules.h"
#include "core/stations_doors.h"
#include "data/rounding.h"
#include "data/sentinels.h"
#include "drive/drive_session.h"
#include "drive/measured_sound_lengths.h"
#include "drive/saved_state.h"
#include "route/line_data.h"
#include "route/speed_profile.h"
#include "view/event_texts.h"

namespace kestro {
namespace {

// No signal picture has this number: the next tick puts up the signal in view afresh.
constexpr int kRedrawSignal = 1000;

void returnToMainVideo(DriveContext& c) {
  DriveState& s = c.state;
  if (s.movieState == MovieState::kMainVideo)
    return;
  ++s.videoChanges;
  s.mainVideoOpen = c.mainVideoFrameCount > 0;
  s.movieState = MovieState::kMainVideo;
  s.switchFrame = 0;
  s.switchRow = -1;
  s.shownFrame = -1;
}

// The flags of the rows the train has left behind. The station jump also clears the
// played flags of the trackside sounds and announcements; a restored state keeps them.
void clearRunFlags(DriveState& s, const LineData& line, bool soundsToo) {
  s.stationFlags.assign(line.stations.size(), StationFlags{});
  s.movieSwitchesDone.assign(line.movieSwitches.size(), false);
  s.timeChecksCalled.assign(line.timeChecks.size(), false);
  s.switchPlayed.fill(false);
  if (soundsToo) {
    s.lineSoundPlayed.fill(false);
    s.announcePlayed.fill(false);
  }
}

// Closed and locked: the door lamp on, so that no closing is completed (and no
// departure signalled) for a station never left.
void closeDoors(DriveState& s) {
  s.doorsOpen = false;
  s.doorCommand = false;
  s.doorPilotLamp = true;
}

// The handles at rest with the given brake, every command already in effect.
void setHandles(DriveState& s, int brake) {
  s.powerNotch = 0;
  s.activePowerNotch = 0;
  s.brakeNotch = brake;
  s.activeBrakeNotch = brake;
  s.sapNotch = brake;
  s.elbNotch = brake;
  s.powerDelayPending = false;
  s.brakeDelayPending = false;
  s.sapDelayPending = false;
  s.eBrakeDelayPending = false;
  s.brakeDelayCount = 0;
  s.sapDelayCount = 0;
  s.eBrakeDelayCount = 0;
  s.holdBrake = false;
  s.holdJustLeft = false;
  s.constantSpeed = false;
}

// What the train saw, heard and was warned of at the place it left.
void forgetTheMomentLeft(DriveState& s, ViewState& view) {
  s.signalImageShown = kRedrawSignal;
  s.gradient = Fixed4{};
  s.trainGradient = Fixed4{};
  view.gradientBoard = GradientBoardShown{};
  s.departureCallPending = false;
  s.calloutObject = CalloutState::kNothingToCall;
  s.limitCalloutReady = false;
  s.signTimer = 0;
  s.safetyEmergency = false;
  s.safetyServiceBrake = false;
  s.atsAlarm = false;
  s.atsConfirmed = false;
  s.atsAlarmTicks = 0;
  s.atsAlarmLamp = false;
  s.driveEndRequested = false;
  s.cabSpeedShown = -1;
  s.atsTargetSpeed = Sentinel::kNone;
  view.trafficText1.clear();
  view.trafficText2.clear();
  s.stepDistance = 0;
  s.speedSegment = -1;
  s.movieState = MovieState::kMainVideo;
}

// Everything that follows from where the train now stands: the turnback, the speed
// checks behind it, the level crossings it is inside, the signals and the recording
// speed of its frame.
void settleAtNewPlace(DriveState& s, const LineData& line) {
  // Past the turnback position the train is on its return run.
  s.turnedBack = !line.movieStops.empty() && s.videoFrame > line.turnbackPos() ? 1 : 0;
  s.speedChecksPassed.assign(line.speedChecks1.size(), false);
  for (std::size_t i = 0; i < line.speedChecks1.size(); ++i)
    s.speedChecksPassed[i] =
        static_cast<long double>(line.speedChecks1[i].checkDistance) < s.position;

  s.crossingQueue = CalloutState::filledCrossingQueue();
  std::size_t queued = 0;
  for (std::size_t i = 0; i < line.crossings.size() && queued < s.crossingQueue.size(); ++i) {
    const CrossRow& row = line.crossings[i];
    if (row.enterPos <= s.videoFrame && s.videoFrame < row.leavePos)
      s.crossingQueue[queued++] = static_cast<int>(i);
  }

  const bool inSignalSection = std::any_of(
      line.signals.begin(), line.signals.end(),
      [&](const SignalRow& row) { return row.fromPos < s.videoFrame && s.videoFrame < row.toPos; });
  if (!inSignalSection) {
    for (SignalPicture& picture : s.signalPictures)
      picture.pattern = 0;
    s.signalImage = Sentinel::kNone;
    s.signalInView = Sentinel::kNone;
    s.signalCalloutNumber = Sentinel::kNone;
    s.atsTargetSpeed = Sentinel::kNone;
  }

  if (const auto segment = SegmentLookup(line.speedProfile).first(s.videoFrame)) {
    const SpeedUnitRow& row = line.speedProfile[static_cast<std::size_t>(*segment)];
    s.frameThreshold = clampToInt(roundEven(segmentSpeedAt(row, s.videoFrame)));
    // Taken as the segment in use, so that the next fast step keeps the distance.
    s.speedSegment = *segment;
  }
}

// Clock of the station jump: the departure time less the arrival and departure sounds,
// so that both end as the train is due to leave. A station without a time takes the
// time the train would pass it at between its timed neighbours (station 0 standing in
// for a missing one), by distance; when both are one place (a line with one timed
// station) that station's time.
int jumpClock(const DriveContext& c, int station) {
  const LineData& line = *c.line;
  const auto at = [&](int i) -> const StationData& {
    return line.stations[static_cast<std::size_t>(i)];
  };
  const StationData& here = at(station);
  std::int64_t base = here.departTime;
  if (here.departTime == 0) {
    int before = 0;
    for (int i = station - 1; i >= 0; --i) {
      if (at(i).departTime != 0) {
        before = i;
        break;
      }
    }
    int after = 0;
    for (int i = station + 1; i < line.stationCount(); ++i) {
      if (at(i).departTime != 0) {
        after = i;
        break;
      }
    }
    const std::int64_t span = at(after).stopPointDistance - at(before).stopPointDistance;
    if (span == 0) {
      base = at(before).departTime != 0 ? at(before).departTime : at(after).departTime;
    } else {
      const long double rate =
          static_cast<long double>(std::int64_t{at(after).departTime} - at(before).departTime) /
          static_cast<long double>(span);
      base = roundEven(
          rate * static_cast<long double>(here.stopPointDistance - at(before).stopPointDistance) +
          static_cast<long double>(at(before).departTime));
    }
  }
  // The bank holds the first 100 sounds: a number outside them has no length.
  const auto length = [&](int sound) -> std::int64_t {
    return sound >= 0 && static_cast<std::size_t>(sound) < kMeasuredSoundCapacity
               ? soundTicks(c, sound)
               : 0;
  };
  return clampToInt(base - length(here.departureSound) - length(here.arrivalSound));
}

// The preceding train waits at the station after the last "[Pre_Train]" row that has
// left by the clock; at 0 when none has or the next has left too.
int precedingTrainAt(const LineData& line, int clockTicks) {
  const std::vector<PreTrainRow>& rows = line.preTrainRows;
  int frame = 0;
  for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
    if (rows[r].departTime <= clockTicks && rows[r + 1].departTime > clockTicks)
      frame = line.stationAt(rows[r + 1].stationIndex).stopPos;
  }
  return frame;
}

}  // namespace

void DriveSession::stopEveryChannel() {
  channelsAtPause_.fill(ChannelStatus::Silent);
  SoundChannels* sound = context_.sound;
  for (int channel = 1; sound && channel < SoundChannels::kChannelCount; ++channel) {
    if (sound->hasSound(channel))
      sound->stop(channel);
  }
}

void DriveSession::restoreState(const DriveLock& lock, const SavedState& saved) {
  expectHeld(lock);
  if (!context_.line)
    return;
  const LineData& line = *context_.line;
  DriveState& s = state_;
  // Each passenger stop behind the train has had its two announcements.
  const int behind = std::clamp(saved.lastStation, 0, line.stationCount());
  const auto stops =
      std::count_if(line.stations.begin(), line.stations.begin() + behind,
                    [](const StationData& station) { return station.kind == kStationStop; });

  returnToMainVideo(context_);
  s.speed = saved.speed;
  clearRunFlags(s, line, false);
  stopEveryChannel();
  closeDoors(s);
  s.videoFrame = saved.videoFrame;
  s.shownFrame = clampToInt(std::int64_t{saved.videoFrame} - 1);
  s.clockTicks = saved.clockTicks;
  s.precedingTrainFrame = saved.precedingTrainFrame;
  s.lastStation = saved.lastStation;
  forgetTheMomentLeft(s, view_);
  // Running on, the brake released; standing, the full service brake.
  setHandles(s, saved.speed > 0 ? 0 : 1 - s.brakeStepCount);
  s.position = static_cast<long double>(saved.position);
  s.gradientSamplePos = s.position;

  // The next stop after the station last arrived at; at the last one, that one.
  if (!chooseNextStopTarget(context_, saved.lastStation) && !line.stations.empty()) {
    s.targetStation = saved.lastStation;
    s.stopTargetPos = static_cast<long double>(line.stationAt(saved.lastStation).stopPointDistance);
  }
  s.stopDistance = s.stopTargetPos - s.position;
  // Past the window of the station last arrived at, the train has left it: the over-run
  // announcement and the departure texts belong to the stretch after it.
  if (!line.stations.empty() &&
      s.position > static_cast<long double>(line.stationAt(saved.lastStation).rearMarkDistance)) {
    s.lastDepartedStation = clampToInt(std::int64_t{saved.lastStation} + 1);
    s.departedTextStation = saved.lastStation;
    s.nextStopTextStation = s.targetStation;
  } else {
    s.lastDepartedStation = saved.lastStation;
  }
  s.announceIndex = clampToInt(2 * std::int64_t{stops} + 1);
  settleAtNewPlace(s, line);
  masconupdate(context_);
  composeEventTexts(s, view_, context_.texts, context_.vehicle, context_.line);
}

bool DriveSession::StationClick(const DriveLock& lock, int station) {
  expectHeld(lock);
  if (!context_.line)
    return false;
  const LineData& line = *context_.line;
  if (std::find(line.jumpStations.begin(), line.jumpStations.end(), station) ==
      line.jumpStations.end())
    return false;
  noteJump(station);
  const StationData& target = line.stations[static_cast<std::size_t>(station)];
  DriveState& s = state_;

  // The announcements resume at the first one made after arriving at the station.
  for (std::size_t r = 1; r < line.announcements.size(); ++r) {
    const AnnounceRow& row = line.announcements[r];
    if (row.announceStation >= station && row.announceMode == 0) {
      s.announceIndex = static_cast<int>(r);
      break;
    }
  }
  returnToMainVideo(context_);
  s.speed = 0;
  clearRunFlags(s, line, true);
  stopEveryChannel();
  closeDoors(s);
  s.videoFrame = target.stopPos;
  s.shownFrame = clampToInt(std::int64_t{target.stopPos} - 1);
  s.stationWord = StationWord::kAt;
  s.stationWordStation = station;
  s.clockTicks = jumpClock(context_, station);
  const bool oneMan = line.oneMan > 0;
  // With a conductor the train has arrived: its doors open at the next tick.
  if (!oneMan)
    enterStationWindow(context_, station);
  s.lastStation = station;
  s.precedingTrainFrame = precedingTrainAt(line, s.clockTicks);
  s.lastDepartedStation = station;
  forgetTheMomentLeft(s, view_);
  setHandles(s, 1 - s.brakeStepCount);
  s.position = static_cast<long double>(target.stopPointDistance);
  s.gradientSamplePos = s.position;
  s.stopDistance = 0;
  s.stopTargetPos = s.position;
  s.targetStation = station;
  if (oneMan)
    s.carsWord = CarsWord::kNone;
  settleAtNewPlace(s, line);
  masconupdate(context_);
  composeEventTexts(s, view_, context_.texts, context_.vehicle, context_.line);
  return true;
}

}  // namespace kestro
