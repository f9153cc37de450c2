#include "controls/announcement_keys.h"

#include <cstddef>

#include "controls/channel_play.h"
#include "controls/handle_data.h"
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
  return vehicleOf(context).driveSoundCount + rows[static_cast<std::size_t>(row)].announceSound;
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
