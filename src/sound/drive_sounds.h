#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/vehicle_params.h"
#include "route/line_data.h"
#include "sound/sound_bank.h"

namespace kestro {

// Texts of the title screen's status line before each phase of loading the sounds.
inline constexpr std::string_view kLoadingRunningSounds =
    "DirectSoundオブジェクトを作成しています(走行音)";
inline constexpr std::string_view kLoadingEnvironmentSounds =
    "DirectSoundオブジェクトを作成しています(環境音)";
inline constexpr std::string_view kLoadingCallouts =
    "DirectSoundオブジェクトを作成しています(喚呼)";
inline constexpr std::string_view kBindingSounds = "サウンドを読み込んでいます";

// Where the sounds of a drive come from: the vehicle's sounds are named relative to
// vehicleDir, the line's relative to baseDir. Either record may be absent.
struct DriveSoundSources {
  const VehicleParams* vehicle = nullptr;
  const LineData* line = nullptr;
  std::filesystem::path vehicleDir;
  std::filesystem::path baseDir;
};

// Loads every sound of the drive into the bank's tables, measures the environment sounds,
// makes the channel plan and binds its channels, then stops every channel that holds a
// sound. progress receives the text of each phase as it begins. A missing or malformed
// file leaves its sound silent; the returned texts are the errors of the environment
// sounds that could not be measured, one per sound, for the caller to show (the drive
// goes on with length 0).
std::vector<std::string> loadDriveSounds(
    SoundBank& bank, const DriveSoundSources& sources,
    const std::function<void(std::string_view)>& progress = {});

}  // namespace kestro
