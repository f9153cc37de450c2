#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/controller_calibration.h"
#include "data/display_texts.h"
#include "data/vehicle_params.h"
#include "platform/settings_store.h"
#include "platform/video_reader.h"
#include "route/line_data.h"
#include "sound/sound_bank.h"
#include "view/forward_video.h"
#include "view/sprite_layer.h"

namespace kestro {

// The files a drive is loaded from, as the title screen chose them.
struct DriveFiles {
  // Folder of the program: "lumeris.dat", "mascon.dat" and the line files.
  std::filesystem::path baseDir;
  // The vehicle file is vehicleDir followed by vehicleFileName; vehicleDir is empty for
  // the built-in vehicles. Empty names: that file is not loaded.
  std::string vehicleDir;
  std::string vehicleFileName;
  std::string lineFileName;
};

// Everything the drive reads from its data files, owned by the driving window for the
// life of the drive and read-only during it.
struct LoadedDrive {
  ControllerCalibration calibration;
  DisplayTexts texts;
  // The vehicle with its panel layout; absent when no vehicle file was named.
  std::optional<VehicleParams> vehicle;
  // The line with its distances and set-up tables; absent when no line file was named.
  std::optional<LineData> line;
  // The cab panel's pictures and sprites, built from the vehicle's panel layout; empty
  // without a vehicle. Held by pointer: its sprites point at its own pictures.
  std::unique_ptr<SpriteLayer> panelSprites = std::make_unique<SpriteLayer>();
  // The line's video files with the main video open, for the drawing side, which opens
  // the file the drive state asks for and reads its frames (the drive never does);
  // absent without a line or without a video reader. A main video that cannot be opened leaves
  // videoMessage for the window to show ("映像ファイルを開けません" and the file), and the drive
  // runs without picture.
  std::unique_ptr<ForwardVideo> video;
  std::string videoMessage;
  // Frames of the main video; 0 when it is not open. The drive's set-up takes it as data
  // (DriveSetupInputs::videoFrameCount).
  int videoFrameCount = 0;
  // Errors of the environment sounds that could not be measured, one per sound, for the
  // window to show; the drive goes on without their lengths.
  std::vector<std::string> soundMessages;
};

// The phases of the loading, each announced before it begins, so that the window can
// show its progress line: the data files, the cab panel, the sound objects of the
// running sounds, the environment sounds and the call-outs, the sounds' files, and the
// set-up of the initial state (announced by startDrive).
enum class LoadPhase {
  DataFiles,
  CabPanel,
  RunningSoundObjects,
  EnvironmentSoundObjects,
  CalloutSoundObjects,
  SoundFiles,
  Setup
};
using LoadProgress = std::function<void(LoadPhase)>;

// Makes the video reader of a drive, for pictures of the view size the texts give.
using VideoReaderFactory = std::function<std::unique_ptr<VideoReader>(const DisplayTexts& texts)>;

// Reads the drive's data in the program's order; settings holds the per-user values and
// is only read. The first faulty file throws its LoadError and nothing loaded before it
// is kept.
// With a video reader factory, the main video is opened once the cab panel is built.
// With a sound bank, the drive's sounds are loaded into it and its channels bound after
// the cab panel.
LoadedDrive loadDrive(const DriveFiles& files, const SettingsStore& settings,
                      const VideoReaderFactory& makeVideoReader = {}, SoundBank* sounds = nullptr,
                      const LoadProgress& progress = {});

// The lengths of the environment sounds the bank measured, for the set-up of the drive.
std::function<int(int soundNumber)> soundLengthsOf(const SoundBank& sounds);

}  // namespace kestro
