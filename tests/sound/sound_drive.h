#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/display_texts.h"
#include "data/vehicle_params.h"
#include "drive/drive_session.h"
#include "drive/drive_start.h"
#include "platform/sound_device.h"
#include "route/line_data.h"
#include "scratch_dir.h"
#include "sound/sound_bank.h"

namespace kestro::test {

// What one sound file of the sound fixtures holds: a tone of its own sample rate, so
// that the rate a channel plays at tells which file is bound to it.
struct FixtureSound {
  int rate = 8000;
  double seconds = 1;
  double amplitude = 0.3;  // of full scale; 0 is silence
  double toneHz = 441;
};

// The sounds the fixture train ("sound/train.dat") and line ("sound/line.dat") name,
// relative to the data folder: "[DriveSound]" entry k ("sound\runK.wav") at 8000 + 100 k
// Hz, the motor sounds at 9000 and 9100, the single sounds from 9200 up, the line's bell
// at 11000 and call-out voice k at 12000 + 100 k (a quarter of a second each).
std::map<std::string, FixtureSound> fixtureSounds();

// A data folder with the settings, the sound fixtures and the sounds written into it.
class SoundFolder {
 public:
  explicit SoundFolder(const std::map<std::string, FixtureSound>& sounds = fixtureSounds());
  const std::filesystem::path& path() const { return scratch_.path(); }

 private:
  ScratchDir scratch_{"sound-drive"};
};

// The fixture drive started from a sound folder as the driving window starts it, on the
// given device, at its first station.
class SoundDrive {
 public:
  SoundDrive(const SoundFolder& folder, std::unique_ptr<SoundDevice> device);

  DriveSession& session() { return drive_->session(); }
  // The test is the drive's one thread: the rig holds its lock for its whole life.
  const DriveLock& lock() const { return *lock_; }
  DriveState& state() { return drive_->session().state(lock()); }
  SoundBank& bank() { return drive_->sound(); }
  const VehicleParams& vehicle() const { return *drive_->loaded().vehicle; }
  const LineData& line() const { return *drive_->loaded().line; }

 private:
  std::unique_ptr<Drive> drive_;
  std::optional<DriveLock> lock_;
};

// Channels of the fixture train's single sounds ("[DriveSound]" entries).
inline constexpr int kSqueal = 13;
inline constexpr int kDoorOpen = 14;
inline constexpr int kDoorClose = 15;
inline constexpr int kHorn1 = 16;
inline constexpr int kHorn4 = 19;
inline constexpr int kBuzzer = 20;
inline constexpr int kRelease = 21;
// Channels after the running sounds: the line's sounds, then the motors.
inline constexpr int kBell = 25;
inline constexpr int kMotorAlways = 26;
inline constexpr int kMotorPower = 27;
inline constexpr int kCalloutChannel = 29;

}  // namespace kestro::test
