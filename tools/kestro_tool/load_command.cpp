#include <cstdlib>
#include <iostream>

#include "calibration_json.h"
#include "commands.h"
#include "data/fields.h"
#include "data/load_error.h"
#include "drive/drive_loader.h"
#include "json_writer.h"
#include "line_json.h"
#include "platform/qt/qt_settings_store.h"
#include "texts_json.h"
#include "vehicle_json.h"

namespace kestro::tool {
namespace {

// The user's own per-user store, or the INI file that KESTRO_SETTINGS_FILE names, so that
// tests and headless runs never read or touch the real user's settings.
QtSettingsStore settingsStore() {
  const char* file = std::getenv("KESTRO_SETTINGS_FILE");
  if (file && *file)
    return QtSettingsStore::iniFile(file, "Lumeris");
  return QtSettingsStore::native("Lumeris");
}

}  // namespace

int loadCommand(const ToolArgs& args) {
  const auto base = args.option("base");
  if (!base) {
    std::cerr << "kestro-tool load: --base DIR is required\n";
    return 2;
  }
  DriveFiles files;
  files.baseDir = *base;
  // Each option is handed to its loader once that loader is wired into loadDrive.
  files.lineFileName = args.option("line").value_or("");
  // A path as a picked file is split: its folder is where the vehicle's pictures are
  // found. A bare name is resolved against the current directory, as a built-in one is.
  if (const auto vehicle = args.option("vehicle")) {
    files.vehicleDir = splitPath(*vehicle, 0);
    files.vehicleFileName = splitPath(*vehicle, 1);
  }
  try {
    const LoadedDrive drive = loadDrive(files, settingsStore());
    JsonWriter json;
    json.beginObject();
    json.key("calibration");
    writeCalibrationJson(json, drive.calibration);
    json.key("texts");
    writeTextsJson(json, drive.texts);
    if (drive.vehicle) {
      json.key("vehicle");
      writeVehicleJson(json, *drive.vehicle);
    }
    if (drive.line) {
      json.key("line");
      writeLineJson(json, *drive.line);
    }
    // Each further record of the drive: one key and its writer, in the loading order.
    json.endObject();
    std::cout << json.text() << "\n";
  } catch (const LoadError& error) {
    std::cerr << error.message() << "\n" << error.detail() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace kestro::tool
