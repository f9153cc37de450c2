// The over-run apology and the station approach alarm.
#include <cstddef>

#include "core/sound_cues.h"
#include "core/station_rules.h"
#include "core/stations_doors.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro {

void announceOverrun(DriveContext& context) {
  if (!context.line)
    return;
  DriveState& state = context.state;
  if (oneManOperation(context) || !(state.speed < 1) || state.doorsOpen ||
      !(state.stopDistance < 0))
    return;
  // A flag stays set until betweenStations clears it beyond the rear mark, so a train still within
  // a stopping window gets no apology.
  for (const StationFlags& flags : state.stationFlags) {
    if (flags.inWindow)
      return;
  }
  // flagsOf casts its index to an unsigned type, so a negative station must not reach it.
  if (state.lastDepartedStation < 0)
    return;
  StationFlags& flags = flagsOf(state, state.lastDepartedStation);
  if (flags.overrunAnnounced)
    return;
  const auto& announcements = context.line->announcements;
  if (!announcements.empty())
    playFromStart(context.sound, environmentChannel(context, announcements.front().announceSound));
  // Set even when the line has no announcement, so each departed station is handled once.
  flags.overrunAnnounced = true;
}

void soundStationApproachAlarm(DriveContext& context) {
  if (!context.vehicle)
    return;
  DriveState& state = context.state;
  const int channel = context.vehicle->soundStop;
  // Metres needed at 2.5 km/h/s against the metres left less 125 m.
  const long double needed = state.speed / 5 * state.speed / 3.6L;
  // At 90 km/h the train needs 90 / 5 * 90 / 3.6 = 450 m, so the alarm starts once less than 575 m
  // remain. The playing test keeps a running alarm from being rewound.
  if (needed > state.stopDistance / 100 - 125 && !isPlaying(context.sound, channel))
    playFromStart(context.sound, channel);
  if (state.speed < 1 && isPlaying(context.sound, channel)) {
    stopSound(context.sound, channel);
    state.stopAlertLamp = false;
    if (context.sound && validChannel(channel))
      context.sound->setVolume(channel, 0);
  }
  if (isPlaying(context.sound, channel)) {
    // Blinks the lamp while the alarm sounds: on at tick 20, off at 25, on again at 30.
    if (state.tickCount % 10 == 0)
      state.stopAlertLamp = true;
    else if (state.tickCount % 5 == 0)
      state.stopAlertLamp = false;
  }
}

}  // namespace kestro
