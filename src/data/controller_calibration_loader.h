#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/controller_calibration.h"
#include "platform/settings_store.h"

namespace kestro {

inline constexpr std::string_view kMasconFileName = "mascon.dat";
// The message when "mascon.dat" is missing or cannot be read as text.
inline constexpr std::string_view kMasconMessage = "mascon.datを読み込めません";
// Written by the calibration tool of the game controller; this program only reads it.
inline constexpr std::string_view kCalibrationKeyPath = "\\Software\\Lumeris\\Tivara";

// The lines of "mascon.dat" in baseDir (name matched in any letter case) up to its first
// line beginning with "#", whole and untrimmed; lines beyond the capacity are ignored.
// Throws LoadError with kMasconMessage when the file is missing or unreadable.
std::array<std::string, ControllerCalibration::kMasconCodeCapacity> loadMasconCodes(
    const std::filesystem::path& baseDir);

// The sixteen game controller codes from the store, read in name order; the first value
// that is missing or not an integer ends the reading silently and it and the rest stay 0.
std::array<std::int32_t, ControllerCalibration::kValueCount> loadControllerCalibration(
    const SettingsStore& store);

}  // namespace kestro
