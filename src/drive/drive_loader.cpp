#include "drive/drive_loader.h"

#include "data/controller_calibration_loader.h"
#include "data/display_texts_loader.h"
#include "data/vehicle_loader.h"
#include "platform/image/picture_loader.h"
#include "route/line_loader.h"
#include "sound/drive_sounds.h"
#include "view/overlay_sprites.h"
#include "view/panel_sprites.h"

namespace kestro {

LoadedDrive loadDrive(const DriveFiles& files, const SettingsStore& settings,
                      const VideoReaderFactory& makeVideoReader, SoundBank* sounds,
                      const LoadProgress& progress) {
  const auto announce = [&progress](LoadPhase phase) {
    if (progress)
      progress(phase);
  };
  LoadedDrive drive;
  announce(LoadPhase::DataFiles);
  // The order is the program's: a fault stops the loading at the first faulty file, and
  // the vehicle file's per-second rates need ticksPerSecond of the texts.
  // 1. The user settings: read here once the driving window's settings exist.
  // 2. The controller calibration: the game controller codes right after the user
  //    settings, then the serial controller's file.
  drive.calibration.controllerCalibration = loadControllerCalibration(settings);
  drive.calibration.masconCodes = loadMasconCodes(files.baseDir);
  // 3. The settings and texts file.
  drive.texts = loadDisplayTexts(files.baseDir);
  // 4. The vehicle file, whose pattern pictures become sprites as soon as it is read.
  if (!files.vehicleFileName.empty()) {
    drive.vehicle = loadVehicleParams(files.vehicleDir, files.vehicleFileName, loadPicture);
    createPatternSprites(*drive.panelSprites, drive.vehicle->panelLayout);
  }
  // 5. The line file, from baseDir; its "[FrameRate]" is bounded by ticksPerSecond.
  if (!files.lineFileName.empty()) {
    drive.line = loadLineFile(
        LineFileContext{files.baseDir, drive.texts.ticksPerSecond, files.vehicleFileName},
        files.lineFileName, loadPicture);
    createMonitorSprite(*drive.panelSprites, drive.line->monitor);
    createOverlaySprites(*drive.panelSprites, *drive.line, drive.texts.viewWidth,
                         drive.texts.viewHeight);
  }
  // 6. The rest of the cab panel, then the checks that need every file read.
  announce(LoadPhase::CabPanel);
  if (drive.vehicle) {
    buildPanel(*drive.panelSprites, drive.vehicle->panelLayout, files.vehicleDir,
               files.vehicleFileName, loadPicture);
    checkBrakeSteps(*drive.vehicle);
  }
  // 7. The sounds, once every data file has been read: a sound file never stops the
  //    loading, and the start clock is taken from the lengths measured here.
  announce(LoadPhase::RunningSoundObjects);
  announce(LoadPhase::EnvironmentSoundObjects);
  announce(LoadPhase::CalloutSoundObjects);
  announce(LoadPhase::SoundFiles);
  if (sounds) {
    drive.soundMessages = loadDriveSounds(
        *sounds, DriveSoundSources{drive.vehicle ? &*drive.vehicle : nullptr,
                                   drive.line ? &*drive.line : nullptr,
                                   std::filesystem::path(files.vehicleDir), files.baseDir});
  }
  // 8. The main video, after the cab panel; one that cannot be opened is reported and
  //    the loading goes on.
  if (drive.line && makeVideoReader) {
    drive.video = std::make_unique<ForwardVideo>(makeVideoReader(drive.texts), files.baseDir,
                                                 drive.texts.dataPath, drive.line->videoName);
    if (drive.video->openMain())
      drive.videoFrameCount = drive.video->frameCount();
    else
      drive.videoMessage = drive.video->openFailureMessage(drive.line->videoName);
  }
  return drive;
}

std::function<int(int)> soundLengthsOf(const SoundBank& sounds) {
  return [&sounds](int soundNumber) { return sounds.soundLength(soundNumber); };
}

}  // namespace kestro
