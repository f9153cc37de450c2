#pragma once

#include <string_view>

#include "core/drive_context.h"

namespace kestro {

// Call-outs: the queue of spoken call-outs, played one voice at a time on the call-out
// channel of the sound bank. Voices are queued by the rules of core (kanko_queue_add).

// The message of a call-out voice that could not be played.
inline constexpr std::string_view kCalloutPlayError = "喚呼の再生エラー";

// Advances the queue: once the voice handed to the call-out channel has finished, the
// next one is bound and played. With "喚呼なし" the queue moves on one voice per tick,
// silently. A voice that cannot be played is dropped; the first such failure of a drive
// raises calloutErrorPending. Without a sound bank that can sound, the queue moves on as
// with "喚呼なし".
void kanko_queue_play(DriveContext& context);

// Tick: the rush notice after a station announcement, then one step of the queue.
void serveCalloutQueue(DriveContext& context);

}  // namespace kestro
