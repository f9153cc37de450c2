#include "controls/announcement_keys.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "controls/channel_play.h"
#include "controls/handle_data.h"
#include "core/environment_channel.h"
#include "route/line_data.h"

namespace kestro {
namespace {

// The announcement key works only where the driver alone works the train.
bool announcementKeyWorks(const DriveContext& context) {
  return context.line && context.line->oneMan == 1;
}

// Channel of announcement row n: environment sounds follow the vehicle's running
// sounds. -1 for a row the table has not got.
int announcementChannel(const DriveContext& context, int row) {
  const std::vector<AnnounceRow>& rows = context.line->announcements;
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size())
    return -1;
  return environmentChannel(context, rows[static_cast<std::size_t>(row)].announceSound);
}

// Uniform 0..bound-1, seeded from the drive's time of day so that the same drive draws
// the same numbers.
int drawBelow(int bound, int clockTicks) {
  std::mt19937 generator(static_cast<std::uint32_t>(clockTicks));
  const std::mt19937::result_type range = static_cast<std::mt19937::result_type>(bound);
  // Draws from the largest multiple of the bound up are thrown away: every value is as likely.
  const std::mt19937::result_type limit = std::mt19937::max() - std::mt19937::max() % range;
  std::mt19937::result_type draw = generator();
  while (draw >= limit)
    draw = generator();
  return static_cast<int>(draw % range);
}

// The announcement of station n may start a rush of passengers, shown a while later.
void mayStartRush(DriveContext& context, int station) {
  DriveState& s = context.state;
  const int chance = context.line->stationAt(station).rushChance;
  if (chance <= 0 || drawBelow(chance, s.clockTicks) > 10)
    return;
  s.rushEventArmed = true;
  s.rushStartClock = s.clockTicks;
}

}  // namespace

void nextAnnouncement(DriveContext& context) {
  if (!announcementKeyWorks(context))
    return;
  DriveState& s = context.state;
  // Row 0 is the over-run apology; the announcements are numbered from 1.
  const int announcements = static_cast<int>(context.line->announcements.size()) - 1;
  const int channel = announcementChannel(context, s.announceIndex);
  if (s.announceIndex > announcements || channelPlaying(context.sound, channel))
    return;
  if (s.announceIndex > 0)
    stopChannel(context.sound, announcementChannel(context, s.announceIndex - 1));
  restartOnce(context.sound, channel);
  mayStartRush(context, s.announceIndex);
  s.announceIndex += 1;
}

void previousAnnouncement(DriveContext& context) {
  DriveState& s = context.state;
  if (!announcementKeyWorks(context) || s.announceIndex <= 0)
    return;
  stopChannel(context.sound, announcementChannel(context, s.announceIndex - 1));
  s.announceIndex -= 1;
}

}  // namespace kestro
