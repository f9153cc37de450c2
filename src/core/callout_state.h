#pragma once

#include <array>
#include <cstdint>

#include "data/sentinels.h"

namespace kestro {

// The three voice tables a call-out can come from: the numbered call-outs (22 fixed voices,
// then one per "[KankoSound2]" row), the object call-outs of "[OtherKanko]" and the speed
// limit call-outs of "[LimitKanko]".
enum class VoiceList : std::uint8_t { None, Callout, Other, Limit };

// One voice of one table; list None is an empty queue slot.
struct VoiceRef {
  VoiceList list = VoiceList::None;
  int index = 0;

  bool empty() const { return list == VoiceList::None; }
  friend bool operator==(const VoiceRef&, const VoiceRef&) = default;
};

// The call-out queue and the state of the driver's call-out key.
struct CalloutState {
  static constexpr int kQueueCapacity = 12;
  static constexpr int kCrossingQueueCapacity = 11;
  static constexpr int kNothingToCall = Sentinel::kNone;
  static constexpr int kTimeCheckObject = 900;  // calloutObject inside a "[Time]" stretch

  // Filled from the front; the head is the voice playing or about to play.
  std::array<VoiceRef, kQueueCapacity> calloutQueue{};
  bool calloutStarted = false;  // the head has been handed to the call-out channel
  bool calloutsOff = false;     // "喚呼なし": the queue advances silently

  // 999 nothing, 900 a time check stretch, else the "[OtherKanko]" index of the object.
  int calloutObject = kNothingToCall;
  // Marker of the last thing called: its index plus calloutMarkerOffset; -1 once a new
  // object is in view.
  int lastCalled = -1;
  // Ticks spent inside "[Sign]" stretches since the other-sign board last took a new sign.
  int signTimer = 0;
  bool limitCalloutReady = false;
  bool checkCalloutReady = false;
  int limitCalloutIndex = 0;  // "[LimitKanko]" voice of the limit or check ahead
  // "[Cross]" row numbers, -1 empty; the first entry is the crossing pending.
  std::array<int, kCrossingQueueCapacity> crossingQueue = filledCrossingQueue();
  // The announcement event: armed when an announcement starts a rush, at rushStartClock.
  bool rushEventArmed = false;
  int rushStartClock = 0;
  // The rush delay after the announcement has passed: the panel shows the "[Others]"
  // picture of row 4 from then on.
  bool rushImageShown = false;
  // A call-out voice could not be played: the window shows the message once and clears
  // the flag. It is raised once per drive; later failures drop their call-out silently.
  bool calloutErrorPending = false;
  bool calloutErrorReported = false;

  int crossingPending() const { return crossingQueue.front(); }

  static constexpr std::array<int, kCrossingQueueCapacity> filledCrossingQueue() {
    std::array<int, kCrossingQueueCapacity> queue{};
    queue.fill(-1);
    return queue;
  }
};

}  // namespace kestro
