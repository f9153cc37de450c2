#pragma once

#include "core/callout_state.h"
#include "core/drive_context.h"

namespace kestro {

// Call-outs raised by the drive: they go into the call-out queue, which the sound side
// plays one voice at a time.

// Numbered call-out voices with a fixed role.
namespace callout_voice {
inline constexpr int kTimeWordFirst = 6;  // 6..12: up to 30 s, 45 s, ... 2 min
inline constexpr int kLate = 13;          // 13, 14 by variant
inline constexpr int kEarly = 15;         // 15, 16 by variant
inline constexpr int kOnTime = 17;        // 17, 18 by variant
inline constexpr int kDeparture = 19;
inline constexpr int kFirstPower = 20;
inline constexpr int kSignal29And34 = 21;
inline constexpr int kFixedCount = 22;  // "[KankoSound2]" row k is voice 22 + k
}  // namespace callout_voice

// Moments of a station stop at which its "[StationKanko]" rows are called.
enum class StationMoment {
  Stopped = 0,  // stopped in the window, doors still closed
  DoorsOpened = 1,
  DepartureSound = 2,    // the departure sound started
  DoorsClosed = 3,       // doors closed, departure
  FirstPower = 4,        // first power notch after departure
  DepartureSoundEnd = 5  // the departure sequence closes the doors
};

// Whether the line names a file for the voice; a voice without one is never queued.
bool voiceNamed(const LineData& line, VoiceRef voice);

// Puts the voice into the first empty slot; dropped when all slots are full or the voice
// has no file.
void kanko_queue_add(DriveContext& context, VoiceRef voice);
inline void queueCallout(DriveContext& context, int index) {
  kanko_queue_add(context, VoiceRef{VoiceList::Callout, index});
}

// Time against a schedule: t in clockTicks, variant 0 or 1 chooses the voices.
void Timekanko(DriveContext& context, int t, int variant);
// The time call-out of every "[Time]" stretch the train is in (flag is always 0).
void Timecheck(DriveContext& context, int flag);
// The "[SignalKanko]" rows of the signal in view: kind 1 the first trigger (row kind 0),
// kind 2 the second (row kinds 1 and 2).
void kanko_add(DriveContext& context, int kind);
// The "[StationKanko]" rows of lastStation for the moment.
void stationCallout(DriveContext& context, StationMoment moment);
// The driver's call-out key (Enter without Shift).
void pressCalloutKey(DriveContext& context);

// What lastCalled adds to an object, limit or check index: the drive sounds, the
// environment sounds and the numbered call-outs.
int calloutMarkerOffset(const DriveContext& context);

}  // namespace kestro
