#pragma once

#include <array>
#include <cstddef>

namespace kestro {

// State of the running sounds, changed only by the running-sound rules of the tick.
// Volumes in percent of full, gains in percent; every gain and level starts at 1.
struct RunningSoundState {
  // Rows of the motor ("[EngineSound1]") and transmission ("[EngineSound3]") tables, and
  // of the line's trackside tables, that have state of their own.
  static constexpr std::size_t kMotorEntryCapacity = 100;
  static constexpr std::size_t kTrackTableCapacity = 501;

  static constexpr std::array<double, kMotorEntryCapacity> ones() {
    std::array<double, kMotorEntryCapacity> a{};
    a.fill(1.0);
    return a;
  }

  // Target volume and mode gain of each motor or engine sound and each transmission sound.
  std::array<double, kMotorEntryCapacity> motorSoundLevel = ones();
  std::array<double, kMotorEntryCapacity> motorSoundGain = ones();
  std::array<double, kMotorEntryCapacity> gearSoundLevel = ones();
  std::array<double, kMotorEntryCapacity> gearSoundGain = ones();
  double motorMaster = 1.0;
  double transmissionMaster = 1.0;

  // A brake handle sound has played for the present move; the emergency sound has played
  // for the present emergency.
  bool brakeSoundPlayed = false;
  bool ebSoundPlayed = false;

  // Already played, once per drive: "[Sound]" rows, "[Switch]" points, "[Announce]" rows.
  std::array<bool, kTrackTableCapacity> lineSoundPlayed{};
  std::array<bool, kTrackTableCapacity> switchPlayed{};
  std::array<bool, kTrackTableCapacity> announcePlayed{};
  // Factor of the "[Atten]" stretch the train is in; 1 outside every stretch.
  double tunnelAttenuation = 1.0;

  // clockTicks at which the last part of the horn sequence began.
  int hornStartClock = 0;
  // The buzzer was sounding for a held key; it stops when the key is released.
  bool buzzerSounding = false;
  // Diesel idle: ticks since the doors began to close; 0 while they are closed.
  int doorClosingTicks = 0;
};

}  // namespace kestro
