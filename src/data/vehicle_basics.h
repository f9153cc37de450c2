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

// A sound number that names no channel; every channel operation does nothing with it.
inline constexpr int kNoSound = -1;

template <std::size_t N>
constexpr std::array<int, N> noSounds() {
  std::array<int, N> list{};
  list.fill(kNoSound);
  return list;
}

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
// the sound bank. Every field is 0 when its key is absent, except that a sound number the
// file does not write is kNoSound: 0 is the first drive sound's channel, and a key left
// out must not stop or start that sound.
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
  std::array<int, kMaxBrakeSteps + 1> soundBk = noSounds<kMaxBrakeSteps + 1>();
  std::array<int, kMaxBrakeSteps + 1> soundBr = noSounds<kMaxBrakeSteps + 1>();
  std::array<int, kMaxBrakeSteps + 1> soundBa = noSounds<kMaxBrakeSteps + 1>();
  std::array<int, kMaxPowerNotches + 1> soundPa = noSounds<kMaxPowerNotches + 1>();
  std::array<int, kMaxPowerNotches + 1> soundPr = noSounds<kMaxPowerNotches + 1>();
  int soundEb = kNoSound;
  std::array<int, 2> soundApply = noSounds<2>();
  int soundAts1 = kNoSound;
  int soundAts2 = kNoSound;
  int soundAts3 = kNoSound;
  int soundAtc = kNoSound;
  int soundHorn = kNoSound;
  int soundHorn2 = kNoSound;
  int soundHorn3 = kNoSound;
  // Entries 0..3: the parts of the long horn; entry 4: the time threshold of chaining them.
  std::array<int, 5> soundHorn4{kNoSound, kNoSound, kNoSound, kNoSound, 0};
  Fixed4 hornAir;  // air taken from the main reservoir while the horn sounds
  int soundDoorOpen = kNoSound;
  int soundDoorClose = kNoSound;
  int soundEBring = kNoSound;
  int soundSqueak = kNoSound;
  int cpStart = kNoSound;
  int cpCnt = kNoSound;
  int cpEnd = kNoSound;
  int soundStop = kNoSound;
  int soundBuzzer = kNoSound;
  int soundDepSign = kNoSound;
  int soundAtsWarn = kNoSound;

  std::array<SwitchSoundRow, kSwitchSoundCapacity> switchSounds{};
  int switchSoundCount = 0;
};

// Fast steps a delayed command waits. A delay of 0, an absent delay key or a negative
// delay takes effect at the next fast step, as a delay of 1 does, instead of never.
constexpr int effectiveDelay(int delay) {
  return delay < 1 ? 1 : delay;
}

// The long horn's parts: a vehicle that names any of them, other than channel 0, plays the
// horn as that sequence while its key is held.
inline bool hasHornSequence(const VehicleBasics& v) {
  for (std::size_t i = 0; i < 4; ++i) {
    if (v.soundHorn4[i] != 0 && v.soundHorn4[i] != kNoSound)
      return true;
  }
  return false;
}

}  // namespace kestro
