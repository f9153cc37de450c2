#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace kestro {

// "[Gear_Type]" of a diesel railcar: "AT" or "MT".
enum class GearType : int {
  kAutomatic = 0,
  kDriverSelected = 1,  // the driver's gear lever
};

// Power notch i + 1 of an electric train with the notch characteristic. Accelerations
// km/h/s, speeds km/h.
struct NotchRow {
  // 0 or below: this constant acceleration only between ratedSpeed and powerSpeed.
  double startAccel = 0;
  double ratedAccel = 0;
  int ratedSpeed = 0;    // end of the constant-acceleration region
  int powerSpeed = 0;    // end of the constant-power region
  double decayBase = 0;  // per km/h of the fall-off above powerSpeed, normally below 1
  int mode = 0;          // power mode, index into powerModes
};

struct PowerMode {
  std::string notchPrefix;  // put before the notch number in the notch text
  std::string modeLabel;    // shown as the power mode's name
};

// One stage of automatic notching: current = currentK / (speed - stageSpeed), A.
struct CurrentPRow {
  int minNotch = 0;
  long double currentK = 0;    // A km/h
  long double stageSpeed = 0;  // km/h
  int stageMark = 0;
};

// Current-controlled traction of an electric train.
struct CurrentControl {
  static constexpr std::size_t kRowCapacity = 100;

  // Current limit of automatic notching, A; the divisor of the tractive force, so an
  // electric train driven this way always has it other than 0.
  int maxCurrent = 0;
  long double cpAccel = 0;  // km/h/s at full current below cpSpeed
  long double cpSpeed = 0;  // km/h
  std::array<CurrentPRow, kRowCapacity> rows{};
};

// One stage of the electric brake: current = (speed - brakeSpeed) / brakeDivisor, A.
struct CurrentBRow {
  long double brakeDivisor = 0;
  long double brakeSpeed = 0;  // km/h
  int brakeMark = 0;
};

// Tractive-effort curve of one diesel gear: speeds km/h, efforts kgf.
struct EngineRow {
  int speed1 = 0;  // also the automatic down-shift speed
  int speed2 = 0;
  int speed3 = 0;  // no effort at or above it; also the automatic up-shift speed
  double effort1 = 0;
  double effort2 = 0;
  double effort3 = 0;
};

// Engine speed a diesel gear drives towards: rateBase + rateSlope * |speed|.
struct EngineRate {
  int rateBase = 0;
  long double rateSlope = 0;
};

// A running sound along three curve points: speed (km/h) for an electric train, engine
// speed for a diesel railcar, which uses points 1 and 3 only.
struct MotorSoundData {
  std::string fileName;
  int playMode = 0;
  long double point1 = 0;
  long double point2 = 0;
  long double point3 = 0;
  long double pitch1 = 0;  // playback frequency factor
  long double pitch2 = 0;
  long double pitch3 = 0;
  long double volume1 = 0;
  long double volume2 = 0;
  long double volume3 = 0;
};

// A transmission sound of one diesel gear between two speed points (km/h).
struct HensokuSoundData {
  std::string fileName;
  int playMode = 0;  // 1 while powering, 2 while braking
  int gear = 0;
  long double point1 = 0;
  long double point2 = 0;
  long double pitch1 = 0;
  long double pitch2 = 0;
  long double volume1 = 0;
  long double volume2 = 0;
};

// Sound numbers of the diesel engine.
struct EngineSounds {
  int idleSound1 = 0;  // idle loop
  int idleSound2 = 0;  // idle loop while the doors are open
  int engineStartSound = 0;
  int engineStopSound = 0;
};

// How the train produces tractive effort and how its motors and engine sound. Every
// table is filled from row 0; rows beyond what the file gave stay zero, and a repeated
// section refills from row 0, leaving later rows of the earlier one in place.
struct PowerCharacteristics {
  static constexpr std::size_t kNotchRowCapacity = 11;
  static constexpr std::size_t kModeCapacity = 10;
  static constexpr std::size_t kBrakeCurrentCapacity = 10;
  static constexpr std::size_t kCurrentBCapacity = 100;
  static constexpr std::size_t kEngineRowCapacity = 11;
  static constexpr std::size_t kEngineRateCapacity = 10;
  static constexpr std::size_t kMotorSoundCapacity = 100;
  static constexpr std::size_t kGearSoundCapacity = 100;
  static constexpr std::size_t kDriveSoundCapacity = 501;

  std::array<NotchRow, kNotchRowCapacity> notchRows{};
  int notchRowCount = 0;
  // First notch row of each power mode; rows are grouped by mode in file order.
  std::array<int, kModeCapacity> modeFirstRow{};
  std::array<PowerMode, kModeCapacity> powerModes{};
  int powerModeCount = 0;

  CurrentControl currentP;
  int currentPRowCount = 0;
  // Electric brake current limit of brake step k (0 released), A.
  std::array<int, kBrakeCurrentCapacity> brakeCurrentLimit{};
  std::array<CurrentBRow, kCurrentBCapacity> currentB{};
  int currentBRowCount = 0;

  std::array<EngineRow, kEngineRowCapacity> engineRows{};
  int engineRowCount = 0;
  std::array<EngineRate, kEngineRateCapacity> engineRates{};
  int engineRateCount = 0;
  GearType gearType = GearType::kAutomatic;

  std::array<MotorSoundData, kMotorSoundCapacity> motorSounds{};
  int motorSoundCount = 0;
  EngineSounds engineSounds;
  std::array<HensokuSoundData, kGearSoundCapacity> gearSounds{};
  int gearSoundCount = 0;
  // Wheel and running noise, one file per speed band.
  std::array<std::string, kDriveSoundCapacity> driveSounds{};
  int driveSoundCount = 0;
};

// The electric brake current limit of a brake step; 0 for a step the table does not hold.
inline int brakeCurrentLimitAt(const PowerCharacteristics& power, int step) {
  if (step < 0 || static_cast<std::size_t>(step) >= power.brakeCurrentLimit.size())
    return 0;
  return power.brakeCurrentLimit[static_cast<std::size_t>(step)];
}

// The row of a power mode; none for a mode outside the table.
inline const PowerMode* powerModeRow(const PowerCharacteristics& power, int mode) {
  if (mode < 0 || static_cast<std::size_t>(mode) >= power.powerModes.size())
    return nullptr;
  return &power.powerModes[static_cast<std::size_t>(mode)];
}

}  // namespace kestro
