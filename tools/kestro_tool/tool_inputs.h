#pragma once

#include "drive/drive_loader.h"
#include "platform/qt/qt_settings_store.h"
#include "tool_args.h"

namespace kestro::tool {

// The user's own per-user store, or the INI file that KESTRO_SETTINGS_FILE names, so that
// tests and headless runs never read or touch the real user's settings.
QtSettingsStore settingsStore();

// The data files that --base, --vehicle and --line name. A vehicle path is split as a
// picked file is: its folder is where the vehicle's pictures are found; a bare name is
// resolved against the current directory, as a built-in one is.
DriveFiles driveFiles(const ToolArgs& args);

}  // namespace kestro::tool
