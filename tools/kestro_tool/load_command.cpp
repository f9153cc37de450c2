/*
 * Loads a drive's data files through loadDrive and prints them as one JSON object on standard
 * output. The object is finished in memory before it is printed, so a LoadError leaves standard
 * output empty and puts its message and detail on standard error. The result is 0, 1 after a
 * LoadError, or 2 without --base.
 */
#include <iostream>

#include "calibration_json.h"
#include "commands.h"
#include "data/load_error.h"
#include "drive/drive_loader.h"
#include "json_writer.h"
#include "line_json.h"
#include "texts_json.h"
#include "tool_inputs.h"
#include "vehicle_json.h"

namespace kestro::tool {
int loadCommand(const ToolArgs& args) {
  const auto base = args.option("base");
  if (!base) {
    std::cerr << "kestro-tool load: --base DIR is required\n";
    return 2;
  }
  const DriveFiles files = driveFiles(args);
  try {
    const LoadedDrive drive = loadDrive(files, settingsStore());
    JsonWriter json;
    json.beginObject();
    json.key("calibration");
    writeCalibrationJson(json, drive.calibration);
    json.key("texts");
    writeTextsJson(json, drive.texts);
    // Without a vehicle the key is left out rather than written as null; the line below is handled
    // alike.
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
