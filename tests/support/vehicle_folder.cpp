/*
 * Fills a scratch folder with a copy of the vehicle fixture, under its bare file name, and with
 * generated panel pictures.
 */
#include "vehicle_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "picture_writers.h"

namespace kestro::test {

namespace fs = std::filesystem;

VehicleFolder::VehicleFolder(const std::string& fixture)
    : fileName_(fs::path(fixture).filename().string()) {
  fs::create_directories(dir_ / "panel");
  fs::copy_file(fs::path(KESTRO_FIXTURE_DIR) / "vehicle" / fixture, dir_ / fileName_);
  for (const PanelPictureSize& picture : kPanelPictures) {
    RgbImage image{picture.width, picture.height, {}};
    image.rgb.assign(static_cast<std::size_t>(picture.width * picture.height), kPanelInk);
    // Rows run from the top, so this is the last row's first pixel: index 112 of 128 for the 16 by
    // 8 "back".
    image.rgb[static_cast<std::size_t>((picture.height - 1) * picture.width)] = kPanelKey;
    writeBmp24(dir_ / "panel" / (std::string(picture.name) + ".bmp"), image);
  }
  std::ofstream(dir_ / "panel" / "broken.bmp") << "BM this is no picture";
}

}  // namespace kestro::test
