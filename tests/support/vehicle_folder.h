#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "data/vehicle_loader.h"
#include "platform/image/picture_loader.h"
#include "scratch_dir.h"

namespace kestro::test {

// A vehicle folder for one test: a vehicle file from the fixtures (in CP932) and the
// panel pictures the fixtures name, written by SDL's BMP writer into panel/. Every
// picture has kPanelKey as its bottom-left pixel and kPanelInk elsewhere; panel/broken.bmp
// is not a picture.
class VehicleFolder {
 public:
  // fixture: path below the vehicle fixtures, e.g. "diesel.dat" or "cases/x.dat".
  explicit VehicleFolder(const std::string& fixture);
  // The folder and all in it are removed with the object.
  ~VehicleFolder() = default;
  VehicleFolder(const VehicleFolder&) = delete;
  VehicleFolder& operator=(const VehicleFolder&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  const std::string& fileName() const { return fileName_; }
  // The folder as the title screen's file dialog gives it, with its trailing separator.
  std::string vehicleDir() const { return dir_.string() + "/"; }
  VehicleParams load() const { return loadVehicleParams(dir_, fileName_, loadPicture); }

 private:
  ScratchDir scratch_{"vehicle"};
  std::filesystem::path dir_ = scratch_.path();
  std::string fileName_;
};

inline constexpr std::uint32_t kPanelKey = 0xFF00FF;
inline constexpr std::uint32_t kPanelInk = 0x3060C0;

// Sizes of the pictures in panel/, pixels.
struct PanelPictureSize {
  const char* name;
  int width;
  int height;
};
inline constexpr PanelPictureSize kPanelPictures[] = {
    {"back", 16, 8},  {"lamp", 4, 2},    {"needle", 6, 2}, {"bar", 2, 8},
    {"strip", 32, 6}, {"signal", 64, 8}, {"digi", 40, 10},
};

}  // namespace kestro::test
