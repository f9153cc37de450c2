#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/picture.h"
#include "route/line_data.h"

namespace kestro {

class LoadProblems;

// The one message of a faulty line file; the context label, ":" and the line being read
// follow it.
inline constexpr std::string_view kLineFileMessage = "路線ファイルに誤りがあります。";

// What the line file is read against.
struct LineFileContext {
  // Pictures and sounds of the line are resolved against it; the line file too.
  std::filesystem::path baseDir;
  // Fast steps per second of the settings file: the largest "[FrameRate]" allowed.
  int ticksPerSecond = 0;
  // The vehicle being driven (its file name without folder): "[Monitor]" sections for
  // other vehicles are skipped.
  std::string vehicleFileName;
};

// loadLineFile: reads lineFileName (any letter case) from baseDir into LineData, loads
// the pictures it names with loadPicture and sets up its distances and tables
// (setUpLine). Throws LoadError on any fault: kLineFileMessage with its label and line, or the
// message of its own of a "[Staf]", "[SignImageList]" or "[SignalImageList]" picture.
// With problems, notes every fault there instead (the collecting mode of LoadProblems).
LineData loadLineFile(const LineFileContext& context, std::string_view lineFileName,
                      const PictureLoader& loadPicture, LoadProblems* problems = nullptr);

}  // namespace kestro
