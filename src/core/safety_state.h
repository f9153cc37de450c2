#pragma once

#include <array>

#include "data/sentinels.h"

namespace kestro {

// One signal picture over the video: its pattern (0 is blank, which is how a picture is
// hidden). Where it stands is the view's business, from signalPicturesRow.
struct SignalPicture {
  int pattern = 0;
};

// Where ATS-P stands against its braking pattern.
enum class AtspState : int {
  kClear = 0,
  kPatternApproach = 1,  // the warning pattern is reached
  kBraking = 2,          // over the pattern towards a target of 16 km/h or more
  kBrakingToStop = 3,    // over the pattern towards a lower target
};

constexpr bool atspBraking(AtspState state) {
  return state == AtspState::kBraking || state == AtspState::kBrakingToStop;
}

// Train protection: signals in view, ATS-S, ATS-P, ATC, the vigilance device and the
// roll-back protection. Speeds km/h; Sentinel::kNone means none, and
// Sentinel::kStopExpected in atsTargetSpeed a stop expected at the signal ahead. The devices act on
// the brakes only through safetyEmergency and safetyServiceBrake (and the handles' pending flags).
struct SafetyState {
  // The pictures of "[SignalImageList]" in its order.
  static constexpr int kMainSignal = 0;
  static constexpr int kSubSignalS = 1;
  static constexpr int kSubSignalL = 2;
  static constexpr int kSubSignalR = 3;

  bool atsActive = true;
  // The driver chose beginner mode (ATS out of service, its warning silent).
  bool atsBeginnerMode = false;
  bool atsAlarm = false;      // bell ringing
  bool atsConfirmed = false;  // alarm confirmed, chime to be played
  int atsAlarmTicks = 0;      // ticks since the alarm began
  int atsTargetSpeed = Sentinel::kNone;
  // The alarm of the signal ahead was confirmed; cleared at the signal itself.
  bool atsConfirmedAtSignal = false;
  AtspState atspState = AtspState::kClear;
  AtspState atspPrevState = AtspState::kClear;  // one tick ago
  int atspTop = 0;                              // pattern speed
  int atspWarn = 0;                             // warning pattern speed
  int atspTarget = 0;            // speed at the target ahead; 998 a cleared signal to start from
  long double atspDistance = 0;  // cm to the matched target, 0 none
  bool atcBraking = false;       // ATC has demanded a brake for the present step
  int signalImage = Sentinel::kNone;          // image index of the signal in view
  int signalImageShown = Sentinel::kNone;     // image the signal pictures were last set for
  int signalInView = Sentinel::kNone;         // row of the signal in view
  int signalCalloutNumber = Sentinel::kNone;  // call-out key of the signal in view (its field 3)
  std::array<SignalPicture, 4> signalPictures{};
  // Row of the signal whose places the pictures were last given (ATS-S and ATS-P give
  // them from the row's own fields when its image changes; ATC never places them);
  // Sentinel::kNone before any.
  int signalPicturesRow = Sentinel::kNone;
  // The ATC cab signal display: pattern (image - 35) while shown.
  int cabSignalPattern = 0;
  bool cabSignalVisible = false;
  int precedingTrainFrame = 0;
  int vigilanceTicks = 0;  // ticks of running since the driver last acted
  // Switched off for the rest of the drive by the resistance-off switch or the recorded
  // speed mode.
  bool vigilanceOff = false;
  bool safetyEmergency = false;
  bool safetyServiceBrake = false;  // demanded by ATS-P or ATC
  // Cab lamps: ATS normal, ATS alarm, ATS-P pattern, ATS-P brake, vigilance alarm.
  bool atsNormalLamp = true;
  bool atsAlarmLamp = false;
  bool atspPatternLamp = false;
  bool atspBrakeLamp = false;
  bool vigilanceLamp = false;
};

}  // namespace kestro
