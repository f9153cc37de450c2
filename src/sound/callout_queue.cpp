#include "sound/callout_queue.h"

#include <algorithm>
#include <cstddef>

#include "route/line_data.h"
#include "sound/sound_bank.h"

namespace kestro {
namespace {

// The bank's table of each list of the queue.
VoiceTable tableOf(VoiceList list) {
  switch (list) {
    case VoiceList::Other:
      return VoiceTable::OtherCallout;
    case VoiceList::Limit:
      return VoiceTable::LimitCallout;
    case VoiceList::Callout:
    case VoiceList::None:
      break;
  }
  return VoiceTable::Callout;
}

void dropHead(CalloutState& s) {
  std::shift_left(s.calloutQueue.begin(), s.calloutQueue.end(), 1);
  s.calloutQueue.back() = VoiceRef{};
}

// Rush delays are in 1/10 s; three clockTicks each.
constexpr int kClockTicksPerRushUnit = 3;

void updateRushNotice(DriveContext& context) {
  DriveState& s = context.state;
  if (!context.line || !s.rushEventArmed || s.announceIndex < 1)
    return;
  const StationData& station = context.line->stationAt(s.announceIndex - 1);
  const long long due =
      static_cast<long long>(s.rushStartClock) + kClockTicksPerRushUnit * station.rushDelay;
  if (due < s.clockTicks) {
    s.rushImageShown = true;
    s.rushEventArmed = false;
  }
}

}  // namespace

void kanko_queue_play(DriveContext& context) {
  CalloutState& s = context.state;
  auto* bank = dynamic_cast<SoundBank*>(context.sound);
  const bool audible = bank && bank->deviceReady();
  const int channel = audible ? bank->plan().calloutChannel : -1;
  // Busy only while a voice plays once; a channel left looping does not hold the queue.
  if (audible && bank->channelStatus(channel) == SoundBank::kStatusPlaying)
    return;
  if (s.calloutStarted) {
    dropHead(s);
    s.calloutStarted = false;
  }
  const VoiceRef head = s.calloutQueue.front();
  if (head.empty())
    return;
  if (audible && !s.calloutsOff) {
    const bool bound = bank->bindCalloutVoice(tableOf(head.list), head.index);
    if (!bound) {
      // Dropped at once, so the queue never waits on a voice that cannot sound.
      if (!s.calloutErrorReported) {
        s.calloutErrorPending = true;
        s.calloutErrorReported = true;
      }
      dropHead(s);
      return;
    }
    bank->playOnce(channel);
  }
  s.calloutStarted = true;
}

void serveCalloutQueue(DriveContext& context) {
  updateRushNotice(context);
  kanko_queue_play(context);
}

}  // namespace kestro
