/*
 * Turns command-line names and the environment into the settings store and data file paths that a
 * drive is loaded from. driveFiles sets baseDir first because findDataFile searches it for the
 * line and vehicle.
 */
#include "tool_inputs.h"

#include <cstdlib>
#include <filesystem>

#include "data/fields.h"
#include "platform/file_path.h"

namespace kestro::tool {

QtSettingsStore settingsStore() {
  // A variable that is set but empty counts as unset.
  const char* file = std::getenv("KESTRO_SETTINGS_FILE");
  if (file && *file)
    return QtSettingsStore::iniFile(file, "Lumeris");
  return QtSettingsStore::native("Lumeris");
}

std::string findDataFile(const std::string& name, const std::filesystem::path& baseDir) {
  // With an error code a failed file check reads as false instead of throwing.
  std::error_code error;
  if (std::filesystem::is_regular_file(name, error))
    return std::filesystem::absolute(name, error).string();
  // Absolute: the loaders put a relative name after baseDir once more.
  if (const auto inBase = resolveDataPath(baseDir, name))
    return std::filesystem::absolute(*inBase, error).string();
  return name;
}

DriveFiles driveFiles(const ToolArgs& args) {
  DriveFiles files;
  files.baseDir = args.option("base").value_or(".");
  if (const auto line = args.option("line"))
    files.lineFileName = findDataFile(*line, files.baseDir);
  // Without the option both vehicle fields keep their defaults.
  if (const auto vehicle = args.option("vehicle")) {
    const std::string path = findDataFile(*vehicle, files.baseDir);
    files.vehicleDir = splitPath(path, 0);
    files.vehicleFileName = splitPath(path, 1);
  }
  return files;
}

}  // namespace kestro::tool
