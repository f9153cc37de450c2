// Automatic station announcements ("[Announce]" rows 1 and on): each plays once per drive
// when the train reaches its distance from the station's stopping point. Distances in cm.
#include <algorithm>
#include <cstddef>

#include "route/line_data.h"
#include "sound/running_sound_rules.h"

namespace kestro {
namespace {

// An announcement row names its distance in m; it triggers within this many cm after it.
constexpr long double kCmPerMetre = 100;
constexpr long double kTriggerSpan = 500;
// A row that plays after a station waits until the next stop target is farther than this.
constexpr long double kNextStopClearance = 10000;

}  // namespace

void playAnnouncements(DriveContext& context) {
  const LineData& line = *context.line;
  DriveState& s = context.state;
  // With a conductor, or in one-man operation with automatic announcements.
  if (line.oneMan != 0 && line.oneMan != 2)
    return;
  const std::size_t rows = std::min(line.announcements.size(), s.announcePlayed.size());
  for (std::size_t i = 1; i < rows; ++i) {
    const AnnounceRow& row = line.announcements[i];
    if (s.announcePlayed[i])
      continue;
    const auto stopPoint =
        static_cast<long double>(line.stationAt(row.announceStation).stopPointDistance);
    const long double offset = kCmPerMetre * row.announceDistance;
    long double from = 0;
    if (row.announceMode == 0) {
      if (!(s.stopDistance > kNextStopClearance))
        continue;
      from = stopPoint + offset;
    } else if (row.announceMode == 1) {
      from = stopPoint - offset;
    } else {
      continue;
    }
    if (!(from <= s.position && s.position <= from + kTriggerSpan))
      continue;
    s.announcePlayed[i] = true;
    const int channel = environmentChannel(context, row.announceSound);
    if (!isPlaying(context.sound, channel))
      playFromStart(context.sound, channel);
  }
}

}  // namespace kestro
