#pragma once

namespace kestro {

// What the status labels say, as the simulation's rules chose it at their events: each
// names a word of the display texts, a handle step or a station, and keeps naming it
// until its rule names something else (a handle position a rule does not name keeps the
// text it had). The view words them (view/event_texts.h); the state holds no text.
enum class ReverserWord : int { kNone, kForward, kNeutral, kReverse };
enum class PowerWord : int { kNone, kConstant, kOff, kNotch };
enum class BrakeWord : int { kNone, kEmergency, kRelease, kStep, kHold2, kApply, kHold, kMaintain };
enum class ModeWord : int { kNone, kGearLever, kPowerMode };
enum class StationWord : int { kNone, kAt, kNext };
enum class CarsWord : int { kNone, kCount, kBoardingDone };
enum class DoorWord : int { kNone, kLeft, kRight };

struct TextState {
  ReverserWord reverserWord = ReverserWord::kNone;
  // The handle model: kNotch names a notch of a power mode ("[PowerMode]" row
  // powerWordMode, notch number powerWordNotch within the mode); kStep brake step
  // brakeWordStep.
  PowerWord powerWord = PowerWord::kNone;
  int powerWordMode = 0;
  int powerWordNotch = 0;
  BrakeWord brakeWord = BrakeWord::kNone;
  int brakeWordStep = 0;
  // A diesel railcar's transmission lever position (0 to 5), or an electric train's
  // "[PowerMode]" row.
  ModeWord modeWord = ModeWord::kNone;
  int modeWordValue = 0;
  // The station logic: the station the train stands at, or the next one (a row of the
  // line's stations).
  StationWord stationWord = StationWord::kNone;
  int stationWordStation = 0;
  // The car count of the vehicle, or the end of boarding of one-man operation.
  CarsWord carsWord = CarsWord::kNone;
  DoorWord doorWord = DoorWord::kNone;
  // On departure: the station left and the next stop (rows of the line's stations;
  // -1 none yet).
  int departedTextStation = -1;
  int nextStopTextStation = -1;
};

}  // namespace kestro
