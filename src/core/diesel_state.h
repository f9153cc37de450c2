#pragma once

namespace kestro {

// Engine and transmission of a diesel railcar. An electric train keeps engineState 1.
// Ticks of 100 ms.
struct DieselState {
  int engineState = 1;        // 1 running, 0 stopped, -1 starting (cranking), -2 stopping
  int engineSwitchTicks = 0;  // ticks the engine switch has been held in its position
  // Engine speed in the scale of the vehicle's engine rates; idle is 30.
  long double engineRpm = 0;
  long double engineTargetRpm = 0;  // where the engaged gear drives the engine
  // Gear asked for: chosen by the automatic selection, or the driver's lever (0 neutral).
  int transmissionState = 1;
  int engagedGear = 0;     // gear engaged, 0 neutral; gear k uses engine row k
  int gearShiftState = 0;  // 0 none, 1 engaging transmissionState, 2 disengaging to neutral
  int gearShiftTicks = 0;  // ticks of the running shift; a shift takes 10
  int gearLampFrame = 0;   // "img_lamp_gear": the gear engaged when the last shift ended
  // The transmission changed what the handle texts show: the handle model runs
  // masconupdate and clears it.
  bool handleTextsStale = false;
};

}  // namespace kestro
