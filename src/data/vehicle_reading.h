#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/key_table.h"
#include "data/vehicle_params.h"
#include "platform/picture.h"

namespace kestro {

// What the section handlers of the vehicle file share while one file is read.
struct VehicleReading {
  VehicleParams& vehicle;
  std::filesystem::path vehicleDir;  // where the file's picture names are found
  std::filesystem::path file;        // the vehicle file, for the detail of a fault
  const PictureLoader& loadPicture;  // reads the pattern pictures
  // 1-based lines of the values checked once the whole file is read; 0 while absent.
  int carsLine = 0;
  int tonsLine = 0;
  int ebPressLine = 0;
  int currentPLine = 0;  // the "[CurrentP]" header last met
  int patternImagesRead = 0;
};

// Labels of the groups that are not named by their key.
inline constexpr std::string_view kBasicsLabel = "- 列車の基本設定";

// The key table in its test order: the basic, brake and sound keys, then the power
// characteristics, then the cab panel. The handlers write into reading.vehicle.
void addBasicKeys(std::vector<KeyEntry>& table, VehicleReading& reading);
void addPowerKeys(std::vector<KeyEntry>& table, VehicleReading& reading);
void addPanelKeys(std::vector<KeyEntry>& table, VehicleReading& reading);

}  // namespace kestro
