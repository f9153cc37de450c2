#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/vehicle_params.h"
#include "platform/picture.h"

namespace kestro {

class LoadProblems;

// The message of every fault of the vehicle file; the label of the group being read
// follows it directly, nothing when the file cannot be read at all.
inline constexpr std::string_view kVehicleFileMessage = "車両ファイルに誤りがあります";
// A diesel vehicle with an electric notch table, and the reverse.
inline constexpr std::string_view kDieselWithNotchMessage = "動力が気動車なのにNotch指定があります";
inline constexpr std::string_view kElectricWithEngineMessage =
    "動力が電車なのにEngine指定があります";
inline constexpr std::string_view kTooFewBrakeStepsMessage =
    "ブレーキの段数を3段以上に設定してください";

// Reads the vehicle file vehicleDir + vehicleFileName (the name matched in any letter
// case; an empty vehicleDir is the current directory). Picture names inside the file are
// found in vehicleDir; the pattern pictures of the panel are read here with loadPicture.
// Throws LoadError on any fault, nothing of the file being kept; with problems, notes
// every fault there instead (the collecting mode of LoadProblems).
VehicleParams loadVehicleParams(const std::filesystem::path& vehicleDir,
                                std::string_view vehicleFileName, const PictureLoader& loadPicture,
                                LoadProblems* problems = nullptr);

// The check made once every data file is read: a brake with numbered steps needs at
// least three of them. Throws LoadError with kTooFewBrakeStepsMessage.
void checkBrakeSteps(const VehicleParams& vehicle);

}  // namespace kestro
