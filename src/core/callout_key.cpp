// The driver's call-out key: the object in view, else the limit or check ahead, else the
// signal or the level crossing ahead.
#include "core/callouts.h"
#include "core/signal_images.h"
#include "data/rounding.h"
#include "data/sentinels.h"
#include "route/line_data.h"

namespace kestro {
namespace {

// The object in view, when it has something to call that was not the last called.
bool callObject(DriveContext& context) {
  DriveState& state = context.state;
  const int object = state.calloutObject;
  if (object == CalloutState::kNothingToCall)
    return false;
  // A time check stretch has no entry in the object voice table, so it skips the file test. Any
  // other object without a named voice returns false and leaves the key press to the later
  // choices.
  const bool timeCheck = object == CalloutState::kTimeCheckObject;
  const VoiceRef voice{VoiceList::Other, object};
  if (!timeCheck && !voiceNamed(*context.line, voice))
    return false;
  const int marker = object + calloutMarkerOffset(context);
  if (state.lastCalled == marker)
    return false;
  if (timeCheck)
    Timecheck(context, 0);
  else
    kanko_queue_add(context, voice);
  // The marker is stored even if a full queue dropped the voice or no time was close enough to
  // call. A second press on the same object therefore moves on to the signal or crossing.
  state.lastCalled = marker;
  return true;
}

// The limit or check ahead, while moving and no object is in view.
bool callLimit(DriveContext& context) {
  DriveState& state = context.state;
  if (!state.limitCalloutReady && !state.checkCalloutReady)
    return false;
  if (state.calloutObject != CalloutState::kNothingToCall || roundEven(state.speed) == 0)
    return false;
  const int marker = state.limitCalloutIndex + calloutMarkerOffset(context);
  if (state.lastCalled == marker)
    return false;
  kanko_queue_add(context, VoiceRef{VoiceList::Limit, state.limitCalloutIndex});
  state.lastCalled = marker;
  return true;
}

// Queue order is playing order: first-trigger rows, the numbered row itself, the fixed voice of
// the image, then second-trigger rows. The first two need a row whose number equals
// signalCalloutNumber; the last two are tried even when signalImage is kNone. Row k = 3 becomes
// voice 22 + 3 = 25.
void callSignal(DriveContext& context) {
  DriveState& state = context.state;
  const LineData& line = *context.line;
  if (state.signalImage != Sentinel::kNone) {
    for (std::size_t k = 0; k < line.kankoRows.size(); ++k) {
      if (line.kankoRows[k].number != state.signalCalloutNumber)
        continue;
      kanko_add(context, 1);
      queueCallout(context, callout_voice::kFixedCount + static_cast<int>(k));
    }
  }
  const int voice = signalImageFacts(state.signalImage).calloutVoice;
  if (voice >= 0)
    queueCallout(context, voice);
  kanko_add(context, 2);
}

void callCrossing(DriveContext& context) {
  CalloutState& state = context.state;
  const int row = state.crossingPending();
  const LineData& line = *context.line;
  if (row >= 0 && static_cast<std::size_t>(row) < line.crossings.size())
    queueCallout(context, line.crossings[static_cast<std::size_t>(row)].crossVoice);
  // The head is used up even when its row was out of range, so a bad entry cannot block the ones
  // behind it: 4, 7, -1 becomes 7, -1, -1.
  for (std::size_t i = 1; i < state.crossingQueue.size(); ++i)
    state.crossingQueue[i - 1] = state.crossingQueue[i];
  state.crossingQueue.back() = -1;
}

}  // namespace

void kanko_add(DriveContext& context, int kind) {
  if (!context.line)
    return;
  for (const SignalKankoRow& row : context.line->signalKankos) {
    if (row.signalImage != context.state.signalInView)
      continue;
    const bool firstTrigger = row.kankoTrigger == 0;
    const bool secondTrigger = row.kankoTrigger == 1 || row.kankoTrigger == 2;
    if ((kind == 1 && firstTrigger) || (kind == 2 && secondTrigger))
      queueCallout(context, row.kankoNumber);
  }
}

void pressCalloutKey(DriveContext& context) {
  if (!context.line)
    return;
  // The short circuit allows one kind of call per press. The helpers dereference context.line
  // unchecked and rely on the test above.
  if (callObject(context) || callLimit(context))
    return;
  // A pending crossing is called only at a forward speed that rounds above 0; otherwise it stays
  // queued and the signal is called instead.
  if (context.state.crossingPending() == -1 || roundEven(context.state.speed) <= 0)
    callSignal(context);
  else
    callCrossing(context);
}

}  // namespace kestro
