#pragma once

#include <filesystem>
#include <string>

#include "drive/drive_loader.h"
#include "platform/qt/qt_settings_store.h"
#include "tool_args.h"

namespace kestro::tool {

// The user's own per-user store, or the INI file that KESTRO_SETTINGS_FILE names, so that
// tests and headless runs never read or touch the real user's settings.
QtSettingsStore settingsStore();

// A data file named on the command line: as given (from the current folder, or a full
// path), else inside baseDir in any letter case. A name found nowhere is kept as given,
// for the loader to report it as the program would.
std::string findDataFile(const std::string& name, const std::filesystem::path& baseDir);

// The data files that --base, --vehicle and --line name, each found by findDataFile. A
// vehicle path is split as a picked file is: its folder is where the vehicle's pictures
// are found.
DriveFiles driveFiles(const ToolArgs& args);

}  // namespace kestro::tool
