#pragma once

#include <cstddef>
#include <cstdint>

#include "core/drive_context.h"
#include "core/environment_channel.h"
#include "route/station_data.h"

namespace kestro {

// What the station rules share: channels, sound lengths and the stopping condition.

// Station kinds of the line file.
inline constexpr int kStationStop = 0;
inline constexpr int kStationPass = 1;
inline constexpr int kStationStopNoDoors = 2;

// Length of environment sound n in clockTicks, from its length in whole seconds; wide,
// since a header may give up to 2^31 - 1 seconds.
std::int64_t soundTicks(const DriveContext& context, int soundNumber);
// |speed| <= 0.5 km/h: the speed rounds to 0.
bool stopped(const DriveState& state);
bool oneManOperation(const DriveContext& context);
StationFlags& flagsOf(DriveState& state, int station);

// Makes the first stop after station `from` (passing points skipped) the stop target.
// False, and nothing changed, when there is none.
bool chooseNextStopTarget(DriveContext& context, int from);

// The arrival and departure steps of station i while the train is in its window.
void runStationStop(DriveContext& context, int i);

}  // namespace kestro
