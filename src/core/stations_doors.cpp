// The station logic of a tick: the station texts and the stopping window of each station
// in line order, then the station sounds outside every window.
#include "core/stations_doors.h"

#include <cstdint>
#include <random>

#include "core/sound_cues.h"
#include "core/station_rules.h"
#include "data/display_texts.h"
#include "route/line_data.h"

namespace kestro {
namespace {

bool insideWindow(const StationData& station, long double position) {
  return static_cast<long double>(station.frontMarkDistance) <= position &&
         position <= static_cast<long double>(station.rearMarkDistance);
}

// Uniform 0..99, seeded anew from the drive's time of day on every arrival so that the
// same drive draws the same numbers.
int drawDoorRoll(int clockTicks) {
  std::mt19937 generator(static_cast<std::uint32_t>(clockTicks));
  // Draws from the largest multiple of 100 up are thrown away, so every value is as likely.
  constexpr std::mt19937::result_type kFairLimit = 4294967200u;
  std::mt19937::result_type draw = generator();
  while (draw >= kFairLimit)
    draw = generator();
  return static_cast<int>(draw % 100);
}

// Between the window of station i and that of i + 1. Beyond the last station's window
// there is nothing to name: the text stays as it was.
void betweenStations(DriveContext& context, int i) {
  DriveState& state = context.state;
  const LineData& line = *context.line;
  const StationData& station = line.stations[static_cast<std::size_t>(i)];
  const long double position = state.position;
  if (!(position > static_cast<long double>(station.rearMarkDistance)))
    return;
  if (i + 1 >= line.stationCount()) {
    flagsOf(state, i).inWindow = false;
    return;
  }
  const StationData& next = line.stations[static_cast<std::size_t>(i + 1)];
  if (!(position < static_cast<long double>(next.frontMarkDistance)))
    return;
  state.stationWord = StationWord::kNext;
  state.stationWordStation = i + 1;
  flagsOf(state, i).inWindow = false;
  flagsOf(state, i + 1).inWindow = false;
  state.stationMonitorImage = i + 1;
  state.stopMarkerImage = 0;
}

void inStationWindow(DriveContext& context, int i) {
  const StationData& station = context.line->stations[static_cast<std::size_t>(i)];
  if (station.kind != kStationPass)
    enterStationWindow(context, i);
  if (station.stationSound != 0) {
    const int channel = environmentChannel(context, station.stationSound);
    if (!isPlaying(context.sound, channel))
      playFromStart(context.sound, channel, true);
  }
}

void boardingCompleteText(DriveContext& context, int i) {
  DriveState& state = context.state;
  const StationFlags& flags = flagsOf(state, i);
  if (!flags.inWindow || !oneManOperation(context) || !flags.stopHandled || !state.doorCommand)
    return;
  const StationData& station = context.line->stations[static_cast<std::size_t>(i)];
  if (isPlaying(context.sound, environmentChannel(context, station.arrivalSound)))
    return;
  if (context.texts)
    state.carsWord = CarsWord::kBoardingDone;
}

}  // namespace

void enterStationWindow(DriveContext& context, int i) {
  DriveState& state = context.state;
  const StationData& station = context.line->stations[static_cast<std::size_t>(i)];
  StationFlags& flags = flagsOf(state, i);
  if (!flags.inWindow) {
    state.stopMarkerImage = i + 1;
    state.doorChance = station.doorSoundChance;
    state.doorRoll = drawDoorRoll(state.clockTicks);
  }
  state.stationWord = StationWord::kAt;
  state.stationWordStation = i;
  state.lastStation = i;
  flags.inWindow = true;
  state.stationMonitorImage = i;
}

void runStationLogic(DriveContext& context) {
  if (!context.line)
    return;
  DriveState& state = context.state;
  const LineData& line = *context.line;
  // Sized once here, so that no flag reference of the steps below is ever moved.
  if (state.stationFlags.size() < line.stations.size())
    state.stationFlags.resize(line.stations.size());
  bool inAnyWindow = false;
  for (int i = 0; i < line.stationCount(); ++i) {
    betweenStations(context, i);
    if (insideWindow(line.stations[static_cast<std::size_t>(i)], state.position)) {
      inAnyWindow = true;
      inStationWindow(context, i);
    }
    boardingCompleteText(context, i);
    runStationStop(context, i);
  }
  if (inAnyWindow)
    return;
  for (const StationData& station : line.stations) {
    if (station.stationSound == 0)
      continue;
    const int channel = environmentChannel(context, station.stationSound);
    if (isPlaying(context.sound, channel))
      stopSound(context.sound, channel);
  }
}

}  // namespace kestro
