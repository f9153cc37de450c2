#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drive/drive_loader.h"
#include "drive/drive_session.h"
#include "platform/settings_store.h"
#include "platform/sound_device.h"
#include "sound/sound_bank.h"

namespace kestro {

// What a front end chooses for a drive: the data files, the user's settings, and the
// outputs the drive plays to.
struct DriveStartOptions {
  // Absent: an empty drive without data, as a test of the steps or the tool without
  // --base runs it.
  std::optional<DriveFiles> files;
  // The per-user settings; only read. Null reads as a user who never changed a setting.
  const SettingsStore* settings = nullptr;
  // Makes the reader of the forward view; empty: the drive runs without picture.
  VideoReaderFactory makeVideoReader;
  // The sound output the bank plays on; null: the drive runs silently.
  std::unique_ptr<SoundDevice> soundDevice;
  // The driver's beginner mode (the stored setting "ATS" is 1): ATS out of service.
  bool atsBeginnerMode = false;
  // Told of each phase of the loading and set-up as it begins.
  LoadProgress progress;
};

// One drive, loaded and set up, ready for a driver (the real-time driver of the window,
// the virtual clock of headless runs) to run its steps. It owns everything the drive
// needs for its whole life; the sound bank outlives the session that plays on it and
// the loaded data the session reads.
class Drive {
 public:
  Drive(const Drive&) = delete;
  Drive& operator=(const Drive&) = delete;

  DriveSession& session() { return *session_; }
  const DriveSession& session() const { return *session_; }
  const LoadedDrive& loaded() const { return loaded_; }
  LoadedDrive& loaded() { return loaded_; }
  SoundBank& sound() { return *sound_; }
  // What the window shows once the drive is set up, in order: the error of each
  // environment sound that could not be measured, then the video that could not be
  // opened. None of them stops the drive.
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  friend std::unique_ptr<Drive> startDrive(DriveStartOptions options);
  Drive() = default;

  std::unique_ptr<SoundBank> sound_;
  LoadedDrive loaded_;
  std::unique_ptr<DriveSession> session_;
  std::vector<std::string> messages_;
};

// The one way a drive is started: loads the data files in the program's order (see
// loadDrive), the sounds into a bank on the given device and the main video, sets up the
// initial state, starts the drive running and sets the sound output's format. A faulty
// data file throws its LoadError (the caller shows it and ends) and nothing is kept.
std::unique_ptr<Drive> startDrive(DriveStartOptions options);

}  // namespace kestro
