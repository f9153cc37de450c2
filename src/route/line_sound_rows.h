#pragma once

#include <cstdint>
#include <string>

#include "platform/picture.h"

namespace kestro {

// Sound numbers are rows of "[SoundData]" counted from 0 (environment sounds); call-out
// numbers are rows of the call-out table (0 to 21 "[KankoSound1]", then "[KankoSound2]").
// Positions in position units, distances cm.

// An announcement. Row 0 holds only the sound of the over-run announcement.
struct AnnounceRow {
  int announceSound = 0;
  // 0: plays announceDistance m past the stop point of announceStation; 1: that far
  // before it.
  int announceMode = 0;
  int announceStation = 0;
  int announceDistance = 0;  // m
};

// A call-out voice of "[KankoSound2]"; its call-out number is 22 + number.
struct Kanko {
  int number = 0;  // row within "[KankoSound2]", from 0
  std::string fileName;
};

// A trackside sound started near a position ("[Sound]").
struct LineSoundRow {
  int lineSound = 0;
  int fromPos = 0;        // trigger position
  int toPos = 0;          // end of the sound's stretch
  int refSpeed = 0;       // km/h
  int loopSound = 0;      // 0 once, 1 or more looped
  int pitchFollows = 0;   // non-zero: frequency follows speed / refSpeed
  int volumeFollows = 0;  // 1: volume follows speed / refSpeed
  int startBySpeed = 0;   // 1: started inside the stretch once the speed falls to refSpeed
};

// A sound in the cab between two stations ("[Sound2]"); used only when the table has
// exactly one row.
struct CabSoundRow {
  int cabSound = 0;
  int fromStation = 0;
  int toStation = 0;
};

// A fixed sound source passed by the train ("[Doppler]").
struct DopplerRow {
  int dopplerSound = 0;
  int sourcePos = 0;
  int audibleRange = 0;             // cm around sourceDistance
  int noDoppler = 0;                // non-zero: pitch unchanged
  int dopplerStation = 0;           // 0 always; else only while that station's flag is set
  std::int64_t sourceDistance = 0;  // computed at set-up
};

struct TunnelRow {
  int entryPos = 0;
  int exitPos = 0;
  int shadeOpacity = 0;            // 0 to 255, kept only
  std::int64_t entryDistance = 0;  // computed at set-up
  std::int64_t exitDistance = 0;   // computed at set-up
};

// A stretch where speed-following sound volumes are attenuated ("[Atten]").
struct AttenRow {
  int fromPos = 0;
  int toPos = 0;
  int attenField3 = 0;  // kept only
  int attenPercent = 0;
};

struct SignalKankoRow {
  int signalImage = 0;   // signal image index
  int kankoTrigger = 0;  // 0 when the signal comes into view; 1 or 2 the second trigger
  int kankoNumber = 0;
};

struct StationKankoRow {
  int kankoStation = 0;
  int stationEvent = 0;  // 0 to 5
  // Up to 998 a call-out number; 999 repeats the last key press; 1000 and above a time
  // call-out for that clockTicks value.
  int kankoNumber = 0;
};

// A set of points ("[Switch]"), matched against the vehicle's "[SwitchSound]" kinds.
struct SwitchRow {
  int switchPos = 0;
  int pointsKind = 0;
};

// The train-monitor picture of "[Monitor]", present only when the section names the
// vehicle being driven.
struct MonitorData {
  bool present = false;
  int monitorX = 0;
  int monitorY = 0;
  int patternWidth = 0;
  int patternHeight = 0;
  std::string fileName;
  Picture picture;  // empty when fileName is empty
};

}  // namespace kestro
