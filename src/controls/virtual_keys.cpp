// The keys handled by name: the call-out key, window functions and the functions that
// move the drive for testing a line (speed, clock, video position).
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "controls/keyboard.h"
#include "core/callouts.h"
#include "core/finite_arithmetic.h"
#include "data/display_texts.h"
#include "data/sentinels.h"
#include "route/line_data.h"

namespace kestro {
namespace {

// km/h below which the train counts as standing for the turnback.
constexpr long double kStandstill = 0.1L;
// Frames before the end of the outward run from which the train may turn back.
constexpr int kTurnbackWindow = 200;
// Clock ticks of 1/30 s in 30 s.
constexpr int kClockJump = 900;

void turnBack(DriveContext& context) {
  DriveState& s = context.state;
  if (!context.line || context.line->movieStops.empty() || std::fabs(s.speed) >= kStandstill)
    return;
  // A turnback position from the file may be any integer: the window and the frame after
  // it are formed in 64 bits, and a frame past the largest one stays there.
  const std::int64_t end = context.line->turnbackPos();
  if (s.videoFrame > end - kTurnbackWindow && s.videoFrame <= end) {
    s.videoFrame = static_cast<int>(std::min<std::int64_t>(end + 2, INT_MAX));
    s.turnedBack = 1;
  }
}

// Jumps to just before the next signal, as if the signal in view had never been seen.
void jumpToNextSignal(DriveContext& context) {
  if (!context.line)
    return;
  DriveState& s = context.state;
  const std::vector<SignalRow>& signals = context.line->signals;
  for (std::size_t i = 0; i + 1 < signals.size(); ++i) {
    if (signals[i].fromPos <= s.videoFrame && signals[i + 1].fromPos > s.videoFrame) {
      s.signalImage = Sentinel::kNone;
      s.signalImageShown = Sentinel::kNone;
      s.signalCalloutNumber = Sentinel::kNone;
      s.videoFrame = signals[i + 1].fromPos - 10;
      return;
    }
  }
}

void selectDoorSide(DriveContext& context, bool right) {
  DriveState& s = context.state;
  if (s.doorsOpen)
    return;
  if (context.texts)
    s.doorWord = right ? DoorWord::kRight : DoorWord::kLeft;
  s.rightDoorSide = right;
}

// The functions of Shift with the function keys. The clock and the frame jumps stop at
// the ends of int: a timetable or a video may put either near them.
void shiftedFunctionKey(DriveState& s, NamedKey named) {
  switch (named) {
    case NamedKey::F1:
      s.recordedSpeedMode = true;
      break;
    case NamedKey::F11:
      if (s.speed > 10)
        s.speed -= 10;
      break;
    case NamedKey::F12:
      if (s.speed < 1000)
        s.speed += 10;
      break;
    case NamedKey::F10:
      s.clockTicks = clampToInt(std::int64_t{s.clockTicks} + kClockJump);
      break;
    case NamedKey::F9:
      s.clockTicks = clampToInt(std::int64_t{s.clockTicks} - kClockJump);
      break;
    case NamedKey::F8:
      s.videoFrame = clampToInt(std::int64_t{s.videoFrame} + 1000);
      break;
    case NamedKey::F7:
      s.videoFrame = clampToInt(std::int64_t{s.videoFrame} - 1000);
      break;
    case NamedKey::F6:
      s.videoFrame = clampToInt(std::int64_t{s.videoFrame} + 100);
      break;
    case NamedKey::F5:
      s.videoFrame = clampToInt(std::int64_t{s.videoFrame} - 100);
      break;
    case NamedKey::F2:
      s.f2KeyState = 2;
      break;
    default:
      break;
  }
}

}  // namespace

void keydowns(DriveContext& context, const Key& key) {
  DriveState& s = context.state;
  switch (key.named) {
    case NamedKey::Backspace:
      turnBack(context);
      break;
    case NamedKey::ScrollLock:
      s.numpadSwapped = !s.numpadSwapped;
      break;
    case NamedKey::Enter:
      pressCalloutKey(context);
      break;
    case NamedKey::PageUp:
      selectDoorSide(context, false);
      break;
    case NamedKey::PageDown:
      selectDoorSide(context, true);
      break;
    case NamedKey::F3:
      if (key.shiftOnly())
        jumpToNextSignal(context);
      break;
    default:
      if (key.shiftOnly())
        shiftedFunctionKey(s, key.named);
      else if (key.plain() && key.named == NamedKey::F1)
        s.recordedSpeedMode = false;
      else if (key.plain() && key.named == NamedKey::F2)
        s.f2KeyState = 1;
      break;
  }
}

void keyups(DriveContext& context, const Key& key) {
  DriveState& s = context.state;
  if (key.named == NamedKey::F2)
    s.f2KeyState = 0;
  // The horn and buzzer sound while their keys are down.
  if (key.character == '3')
    s.hornKeyHeld = false;
  if (key.character == '4')
    s.buzzerKeyHeld = false;
}

}  // namespace kestro
