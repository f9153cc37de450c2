#pragma once

namespace kestro {

// Train protection: ATS-S, ATS-P, ATC and the vigilance device. Speeds km/h; 999 means
// none, 998 in atsTargetSpeed a stop expected at the signal ahead.
struct SafetyState {
  bool atsActive = true;
  bool atsAlarm = false;      // bell ringing
  bool atsConfirmed = false;  // alarm confirmed, chime playing
  int atsAlarmTicks = 0;
  int atsTargetSpeed = 999;
  int atspState = 0;
  int atspPrevState = 0;  // one tick ago
  int signalImage = 999;  // image index of the signal in view
  int precedingTrainFrame = 0;
  int vigilanceTicks = 0;
  bool safetyEmergency = false;
  bool safetyServiceBrake = false;  // demanded by ATS-P or ATC
};

}  // namespace kestro
