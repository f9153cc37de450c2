/*
 * Turns moments of the drive into voice numbers and puts them into the shared call-out queue. The
 * time, station and signal call-outs all end in kanko_queue_add, which drops a voice that
 * voiceNamed rejects, so callers need not test for a file first. Entries keep the order of the
 * calls, which is how a time word comes before its late or early voice. A station row can also act
 * as a press of the call-out key, whose choices come back through the same queue.
 */
#include "core/callouts.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro {
namespace {

// The sound bank holds this many voices of each table.
constexpr int kCalloutVoiceCapacity = 300;
constexpr int kOtherVoiceCapacity = 1000;
constexpr int kLimitVoiceCapacity = 1000;

// The sign test must come before the casts, since a negative index would turn into a huge unsigned
// one. Names at or past the capacity count as absent even if the line lists them.
bool namedIn(const std::vector<std::string>& names, int index, int capacity) {
  return index >= 0 && index < capacity && static_cast<std::size_t>(index) < names.size() &&
         !names[static_cast<std::size_t>(index)].empty();
}

// The time word for a difference d in clockTicks, 450 < d <= 3600: steps of 15 s.
int timeWord(std::int64_t d) {
  constexpr std::int64_t kStep = 450;
  int word = callout_voice::kTimeWordFirst;
  // Starts at word 6 for d up to 900 and adds one per further 450. For d = 1000, 1000 > 900 gives
  // word 7, and the next limit, 1350, ends the loop; d = 3600 reaches word 12.
  for (std::int64_t limit = 2 * kStep; word < callout_voice::kTimeWordFirst + 6 && d > limit;
       limit += kStep)
    ++word;
  return word;
}

}  // namespace

bool voiceNamed(const LineData& line, VoiceRef voice) {
  switch (voice.list) {
    case VoiceList::None:
      return false;
    case VoiceList::Callout: {
      const int i = voice.index;
      if (i < 0 || i >= kCalloutVoiceCapacity)
        return false;
      if (i < callout_voice::kFixedCount)
        return !line.kankoFiles[static_cast<std::size_t>(i)].empty();
      // The capacity of 300 includes the 22 fixed voices, so row 277 (voice 299) is the last that
      // can be named.
      const auto row = static_cast<std::size_t>(i - callout_voice::kFixedCount);
      return row < line.kankoRows.size() && !line.kankoRows[row].fileName.empty();
    }
    case VoiceList::Other:
      return namedIn(line.otherKankos, voice.index, kOtherVoiceCapacity);
    case VoiceList::Limit:
      return namedIn(line.limitKankos, voice.index, kLimitVoiceCapacity);
  }
  return false;
}

void kanko_queue_add(DriveContext& context, VoiceRef voice) {
  if (!context.line || !voiceNamed(*context.line, voice))
    return;
  for (VoiceRef& slot : context.state.calloutQueue) {
    if (slot.empty()) {
      slot = voice;
      return;
    }
  }
}

void Timekanko(DriveContext& context, int t, int variant) {
  const int clock = context.state.clockTicks;
  // Widened to 64 bits before subtracting, because the difference of two ints can overflow int.
  const std::int64_t d = std::llabs(std::int64_t{clock} - t);
  const int v = variant == 0 ? 0 : 1;
  if (d <= 450) {
    queueCallout(context, callout_voice::kOnTime + v);
    return;
  }
  if (d > 3600)
    return;
  // With clock 10000, t 9000 and variant 0, d is 1000, so voice 7 is queued and then 13 for late.
  queueCallout(context, timeWord(d));
  if (clock > t)
    queueCallout(context, callout_voice::kLate + v);
  else
    queueCallout(context, callout_voice::kEarly + v);
}

void Timecheck(DriveContext& context, int /*flag*/) {
  if (!context.line)
    return;
  const int frame = context.state.videoFrame;
  for (const TimeCheckRow& row : context.line->timeChecks) {
    if (row.fromPos < frame && frame < row.toPos)
      Timekanko(context, row.checkTime, 1);
  }
}

void stationCallout(DriveContext& context, StationMoment moment) {
  if (!context.line)
    return;
  // The "[StationKanko]" kind of each moment.
  static constexpr int kKindOfMoment[] = {4, 0, 1, 2, 3, 5};
  // The table is indexed by the enum's value, so a new or reordered moment needs its entry changed
  // too.
  const int kind = kKindOfMoment[static_cast<int>(moment)];
  if (moment == StationMoment::DoorsClosed)
    queueCallout(context, callout_voice::kDeparture);
  if (moment == StationMoment::FirstPower)
    queueCallout(context, callout_voice::kFirstPower);
  for (const StationKankoRow& row : context.line->stationKankos) {
    if (row.kankoStation != context.state.lastStation || row.stationEvent != kind)
      continue;
    // Except at Stopped, the number has three meanings: up to 998 a voice, 999 a key press, above
    // that a scheduled time in clock ticks. For example, 1080000 / 30 is 36000 s, or 10:00:00.
    const int v = row.kankoNumber;
    if (moment == StationMoment::Stopped || v <= 998)
      queueCallout(context, v);
    else if (v == 999)
      pressCalloutKey(context);
    else
      Timekanko(context, v, 0);
  }
}

int calloutMarkerOffset(const DriveContext& context) {
  int offset = 0;
  if (context.vehicle)
    offset += context.vehicle->driveSoundCount;
  if (context.line)
    offset += static_cast<int>(context.line->envSounds.size()) + context.line->calloutCount();
  return offset;
}

}  // namespace kestro
