#pragma once

#include <filesystem>
#include <functional>

#include "platform/serial_port.h"
#include "shell/drive_link.h"
#include "shell/user_settings.h"

namespace kestro {

struct ValueDisplayDrive;

// What the program's windows share for the life of the process: the program's folder,
// against which every file of the program is resolved (never the working directory, which
// a desktop launcher sets to the home folder), where the user's settings live, and the
// link the windows beside the driving window reach the drive through.
struct ShellEnvironment {
  std::filesystem::path baseDir;
  SettingsLocation settings = SettingsLocation::native();
  // The game controller in use: a drive whose stored "Controller" is unreadable keeps it.
  int controllerType = 0;
  DriveLink driveLink;
  // Hands the value display what it reaches of a drive beyond the link: set by the driving
  // window once its drive runs, and emptied before the drive is detached. Unset: nothing.
  std::function<void(const ValueDisplayDrive&)> connectValueDisplay;
  // The serial master controller's port and speed, as last chosen in a drive.
  SerialSettings serialSettings;
};

}  // namespace kestro
