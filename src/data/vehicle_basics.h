#pragma once

#include <array>
#include <cstddef>

#include "data/codes.h"
#include "data/fixed4.h"

namespace kestro {

// "[Handle]".
enum class HandleType : int {
  kCombined = 0,  // one handle: raising power from a brake position releases it step by step
  kSeparate = 1,  // separate power and brake handles
};

// "[BrakeType]". The electro-pneumatic and electric-command brakes have numbered steps.
enum class BrakeType : int {
  kAutomaticAir = 0,
  kElectroPneumatic = 1,  // straight-air brake with a straight air pipe
  kElectricCommand = 2,
};

// "[Engine_Type]".
enum class EngineType : int {
  kDiesel = 0,  // a diesel railcar: engine and gears
  kElectric = 1,
};

// "[Power_Type]": the traction model of an electric train.
enum class PowerType : int {
  kCurrentControlled = 0,    // "[CurrentP]"
  kNotchCharacteristic = 1,  // "[Notch]"
};

// "[Brake_Type]": the electric brake current model.
enum class ElecBrakeType : int {
  kCurrentStages = 0,  // the current of the "[CurrentB]" stages
  kTargetRamp = 1,     // a ramp towards a target current
};

// "[ATS_Type]": the train protection fitted.
enum class AtsType : int {
  kAtsS = 0,
  kAtsP = 1,
  kAtc = 2,
};

// One row of "[SwitchSound]": the sound played when the train passes a set of points of
// the kind switchKind below speedBound.
struct SwitchSoundRow {
  int soundNumber = 0;
  int speedBound = 0;  // km/h
  int switchKind = 0;
};

// Handles, brakes, masses, safety devices and the sounds of single events: the scalar
// keys and the per-step sound lists of a vehicle file. Delays are in fast steps (33 ms);
// rates are per second and are divided by ticksPerSecond where they are applied;
// pressures kPa, speeds km/h, masses t, currents A. Sound numbers are channel numbers of
// the sound bank. Every field is 0 when its key is absent.
struct VehicleBasics {
  // Brake steps 1..10 and power notches 1..10 are all the sound lists have room for.
  static constexpr int kMaxBrakeSteps = 10;
  static constexpr int kMaxPowerNotches = 10;
  static constexpr std::size_t kSwitchSoundCapacity = 10;
  static constexpr int kMaxCars = 30;

  // The codes hold the number the file gives, a value outside the named ones included.
  HandleType handleType = HandleType::kCombined;
  BrakeType brakeType = BrakeType::kAutomaticAir;
  int brakeType2 = 0;  // brake force variant 0..2
  // Brake positions up to and including emergency, as the file gives it (0..10).
  int brakeStepCount = 0;
  int powerNotchCount = 0;  // 0..10
  int notchBack = 0;
  int holdPositionFitted = 0;
  int pull = 0;
  int constSpeedNotch = 0;
  int backProtection = 0;
  // Deceleration (km/h/s) at "[EBPress]" cylinder pressure, deceleration (km/h/s) of the
  // electric brake at eBrakeCurr, and the speed (km/h) where shoe friction is 1.
  std::array<Fixed4, 3> brakeRate{};
  double brakeRate2 = 0;  // speed coefficient of the shoe friction
  // Delays, fast steps. A delay below 1 acts as 1 (see effectiveDelay).
  int powerDelay = 0;
  int brakeDelay = 0;
  int eBrakeDelay = 0;
  int powerJerk = 0;  // km/h
  int sapDelay = 0;
  int brakeUp = 0;  // kPa/s
  int brakeDown = 0;
  int sapUp = 0;
  int sapDown = 0;
  int eBrakeUp = 0;  // A/s
  int eBrakeDown = 0;
  int eBrakeCurr = 0;  // A
  int bpReturn = 0;    // kPa/s
  int maxPress = 0;    // kPa
  // Emergency cylinder pressure, kPa; the divisor of the air brake's deceleration, so a
  // loaded vehicle always has it above 0.
  int ebPress = 0;
  int sapPress = 0;
  int highAirPress = 0;
  int lowAirPress = 0;
  EngineType engineType = EngineType::kDiesel;
  int doorLock = 0;
  PowerType powerType = PowerType::kCurrentControlled;
  ElecBrakeType elecBrakeType = ElecBrakeType::kCurrentStages;
  int doorType = 0;
  Fixed4 mt;     // t
  Fixed4 tt;     // t
  Fixed4 tct;    // t
  int cars = 0;  // 1..30 in a loaded vehicle
  Fixed4 tons;   // t, above 0 in a loaded vehicle
  int ebDevice = 0;
  int maxSpeed = 0;
  int loseElec = 0;
  int elbr = 0;
  int mc = 0;
  AtsType atsType = AtsType::kAtsS;
  int atsAlert = 0;
  int atsTime = 0;  // s
  int atsCnt = 0;

  // Indexed by brake step (1..brakeStepCount; entry 0 unused), by brake position
  // (0..brakeStepCount) and by power notch (1..powerNotchCount; entry 0 unused).
  std::array<int, kMaxBrakeSteps + 1> soundBk{};
  std::array<int, kMaxBrakeSteps + 1> soundBr{};
  std::array<int, kMaxBrakeSteps + 1> soundBa{};
  std::array<int, kMaxPowerNotches + 1> soundPa{};
  std::array<int, kMaxPowerNotches + 1> soundPr{};
  int soundEb = 0;
  std::array<int, 2> soundApply{};
  int soundAts1 = 0;
  int soundAts2 = 0;
  int soundAts3 = 0;
  int soundAtc = 0;
  int soundHorn = 0;
  int soundHorn2 = 0;
  int soundHorn3 = 0;
  // Entries 0..3: the parts of the long horn; entry 4: the time threshold of chaining them.
  std::array<int, 5> soundHorn4{};
  Fixed4 hornAir;  // air taken from the main reservoir while the horn sounds
  int soundDoorOpen = 0;
  int soundDoorClose = 0;
  int soundEBring = 0;
  int soundSqueak = 0;
  int cpStart = 0;
  int cpCnt = 0;
  int cpEnd = 0;
  int soundStop = 0;
  int soundBuzzer = 0;
  int soundDepSign = 0;
  int soundAtsWarn = 0;

  std::array<SwitchSoundRow, kSwitchSoundCapacity> switchSounds{};
  int switchSoundCount = 0;
};

// Fast steps a delayed command waits. A delay of 0, an absent delay key or a negative
// delay takes effect at the next fast step, as a delay of 1 does, instead of never.
constexpr int effectiveDelay(int delay) {
  return delay < 1 ? 1 : delay;
}

}  // namespace kestro
