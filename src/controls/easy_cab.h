#pragma once

#include <array>
#include <string>

#include "core/drive_context.h"

namespace kestro {

// The easy cab window: a column of lamps for the handles and buttons that drive with the
// mouse. What the window shows and what its buttons do; the window itself is the shell's.

enum class EasyCabButton {
  kBrake,         // "減速": one step towards the brake, '2'
  kNeutral,       // "ニュートラル": power and brake off, '5'
  kPower,         // "加速": one step towards power, '8'
  kDoors,         // "ドア開閉": '7'
  kAnnouncement,  // "案内放送": '1' (the window keeps it disabled)
  kRewind,        // "巻戻し": '-' (the window keeps it disabled)
  kReverser,      // "逆転器": forward to reverse and back, never to neutral
};

// The character the button stands for with the drive as it is: 0 for the reverser in
// neutral, which the button leaves alone.
char easyCabCharacter(const DriveState& state, EasyCabButton button);

// A click: the action of the button's character, as a key typed in the driving window but
// without Scroll Lock's exchange of '2' and '8', which swaps keys, not buttons. The caller
// holds the drive's lock.
void easyCabClick(DriveContext& context, EasyCabButton button);

// The lamps and the status line, from the handle positions and the doors.
struct EasyCabLamps {
  static constexpr int kBrakeLamps = 8;
  static constexpr int kPowerLamps = 5;
  // Lamp k - 1 lit for brake position -k and beyond; the eighth lamp is never shown.
  std::array<bool, kBrakeLamps> brake{};
  bool neutral = false;  // power and brake both at 0
  // Lamp k - 1 lit for power notch k and above; notch 6 and above light all five.
  std::array<bool, kPowerLamps> power{};
  std::string status;  // "ドアが開いています", "ドアを閉めています" or empty
};
EasyCabLamps easyCabLamps(const DriveState& state);

}  // namespace kestro
