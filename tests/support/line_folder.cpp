#include "line_folder.h"

#include <gtest/gtest.h>

#include "picture_writers.h"

namespace kestro::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPictures[] = {"staf",      "sub",       "monitor",  "teimoku",  "teimoku_s",
                                     "teimoku_m", "teimoku_e", "slope",    "limit",    "remain",
                                     "other",     "signal",    "signal_s", "signal_l", "signal_r",
                                     "anim",      "traffic",   "cross"};

}  // namespace

LineFolder::LineFolder(const std::string& fixture)
    : lineFileName_(fs::path(fixture).filename().string()) {
  fs::create_directories(dir_ / "pic");
  // Copied to the top of the folder under its bare file name, whatever subfolder the fixture came
  // from.
  fs::copy_file(fs::path(KESTRO_FIXTURE_DIR) / "route" / fixture, dir_ / lineFileName_);
  // Pixels run row by row from the top, so the third of four is the bottom-left one, which holds
  // the key colour.
  const RgbImage image{2, 2, {0x102030, 0x405060, kPictureKey, 0x708090}};
  for (const char* picture : kPictures)
    writeBmp24(dir_ / "pic" / (std::string(picture) + ".bmp"), image);
}

LineFileContext LineFolder::context() const {
  return LineFileContext{dir_, 30, "train_test.dat"};
}

}  // namespace kestro::test
