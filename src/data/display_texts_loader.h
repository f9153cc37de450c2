#pragma once

#include <filesystem>
#include <string_view>

#include "data/display_texts.h"

namespace kestro {

class LoadProblems;

inline constexpr std::string_view kDisplayTextsFileName = "lumeris.dat";
// The one message of every fault of the settings and texts file.
inline constexpr std::string_view kDisplayTextsMessage = "stringファイルに誤りがあります";

// Reads "lumeris.dat" in baseDir (the name matched in any letter case). Throws LoadError
// with kDisplayTextsMessage when the file is missing, unreadable or faulty, and when its
// ticksPerSecond is below 1 (every per-second rate is divided by it).
// With problems, notes every fault there instead (the collecting mode of LoadProblems).
DisplayTexts loadDisplayTexts(const std::filesystem::path& baseDir,
                              LoadProblems* problems = nullptr);

}  // namespace kestro
