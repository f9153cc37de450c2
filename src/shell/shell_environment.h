#pragma once

#include <filesystem>

#include "shell/drive_link.h"
#include "shell/user_settings.h"

namespace kestro {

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
};

}  // namespace kestro
