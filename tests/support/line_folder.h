#pragma once

#include <filesystem>
#include <string>

#include "platform/image/picture_loader.h"
#include "route/line_loader.h"
#include "scratch_dir.h"

namespace kestro::test {

// A data folder for one test: a line file from the fixtures (in CP932) and every picture
// the fixture lines name except pic\title.bmp and pic\none.bmp, written by SDL's BMP
// writer. Each picture is 2 x 2 with a magenta bottom-left pixel.
class LineFolder {
 public:
  // fixture: path below the route fixtures, e.g. "full_line.dat" or "cases/x.dat".
  explicit LineFolder(const std::string& fixture);
  // The folder and all in it are removed with the object.
  ~LineFolder() = default;
  LineFolder(const LineFolder&) = delete;
  LineFolder& operator=(const LineFolder&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  const std::string& lineFileName() const { return lineFileName_; }
  // ticksPerSecond 30, vehicle "train_test.dat".
  LineFileContext context() const;
  LineData load() const { return loadLineFile(context(), lineFileName_, loadPicture); }

 private:
  ScratchDir scratch_{"line"};
  std::filesystem::path dir_ = scratch_.path();
  std::string lineFileName_;
};

inline constexpr std::uint32_t kPictureKey = 0xFF00FF;

}  // namespace kestro::test
