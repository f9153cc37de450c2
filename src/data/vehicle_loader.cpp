/*
 * Loads one vehicle file into a VehicleParams and refuses values that later rules cannot work
 * with. loadVehicleParams gives readDataFile one callback that words a fault and one that parses.
 * Both share label, so a message names the group that was reached. parse runs the key table first
 * and the value checks last, on the same VehicleReading. checkBrakeSteps is a separate step on a
 * vehicle already loaded.
 */
#include "data/vehicle_loader.h"

#include <string>
#include <vector>

#include "data/data_file.h"
#include "data/load_error.h"
#include "data/vehicle_reading.h"
#include "platform/file_path.h"
#include "platform/format_fault.h"

namespace kestro {
namespace {

// Values every later rule divides by or counts with, checked once the whole file is
// read, since a later section replaces an earlier one. label names the group at fault.
void checkLoadedValues(const VehicleReading& reading, std::string& label) {
  const VehicleParams& v = reading.vehicle;
  // label is set ahead of the tests of its group, since the message callback reads it only once a
  // fault is thrown.
  label = kBasicsLabel;
  if (v.cars < 1 || v.cars > VehicleBasics::kMaxCars) {
    throw FormatFault("[Cars] must be 1 to " + std::to_string(VehicleBasics::kMaxCars) + ", not " +
                          std::to_string(v.cars),
                      reading.carsLine);
  }
  if (v.tons <= Fixed4(0))
    throw FormatFault("[Tons] must be above 0", reading.tonsLine);
  if (v.ebPress == 0)
    throw FormatFault("[EBPress] must not be 0", reading.ebPressLine);
  // The current-controlled traction of an electric train divides by maxCurrent.
  if (v.engineType == EngineType::kElectric && v.powerType == PowerType::kCurrentControlled) {
    label = "[CurrentP]";
    if (reading.currentPLine == 0)
      throw FormatFault("an electric vehicle without [Power_Type] 1 needs [CurrentP]");
    if (v.currentP.maxCurrent == 0)
      throw FormatFault("the current limit of [CurrentP] must not be 0", reading.currentPLine + 1);
  }
}

void parse(LineCursor& cursor, VehicleReading& reading, std::string& label) {
  std::vector<KeyEntry> table;
  addBasicKeys(table, reading);
  addPowerKeys(table, reading);
  addPanelKeys(table, reading);
  runKeyTable(cursor, table, kBasicsLabel, &label);
  checkLoadedValues(reading, label);
}

}  // namespace

VehicleParams loadVehicleParams(const std::filesystem::path& vehicleDir,
                                std::string_view vehicleFileName, const PictureLoader& loadPicture,
                                LoadProblems* problems) {
  // A name that cannot be resolved still gives a path, so readDataFile has one to report.
  const std::filesystem::path path = resolveDataPath(vehicleDir, vehicleFileName)
                                         .value_or(vehicleDir / std::string(vehicleFileName));
  VehicleParams vehicle;
  // reading refers to vehicle, so the handlers fill the very object returned below.
  VehicleReading reading{vehicle, vehicleDir, path, loadPicture};
  std::string label;
  readDataFile(
      path,
      [&label](const LineCursor* cursor) {
        return std::string(kVehicleFileMessage) + (cursor ? label : std::string());
      },
      [&](LineCursor& cursor) { parse(cursor, reading, label); }, problems);
  return vehicle;
}

void checkBrakeSteps(const VehicleParams& vehicle) {
  if (vehicle.brakeType != BrakeType::kAutomaticAir && vehicle.brakeStepCount < 3) {
    throw LoadError(std::string(kTooFewBrakeStepsMessage), "", 0,
                    "brake type " + std::to_string(codeValue(vehicle.brakeType)) + " with " +
                        std::to_string(vehicle.brakeStepCount) + " brake steps");
  }
}

}  // namespace kestro
