#include "tool_inputs.h"

#include <cstdlib>

#include "data/fields.h"

namespace kestro::tool {

QtSettingsStore settingsStore() {
  const char* file = std::getenv("KESTRO_SETTINGS_FILE");
  if (file && *file)
    return QtSettingsStore::iniFile(file, "Lumeris");
  return QtSettingsStore::native("Lumeris");
}

DriveFiles driveFiles(const ToolArgs& args) {
  DriveFiles files;
  files.baseDir = args.option("base").value_or(".");
  files.lineFileName = args.option("line").value_or("");
  if (const auto vehicle = args.option("vehicle")) {
    files.vehicleDir = splitPath(*vehicle, 0);
    files.vehicleFileName = splitPath(*vehicle, 1);
  }
  return files;
}

}  // namespace kestro::tool
