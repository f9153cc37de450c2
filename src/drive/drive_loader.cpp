#include "drive/drive_loader.h"

#include "data/display_texts_loader.h"

namespace kestro {

LoadedDrive loadDrive(const DriveFiles& files) {
  LoadedDrive drive;
  // Order matters: the vehicle file's per-second rates use ticksPerSecond of the texts,
  // and a fault stops the loading at the first faulty file.
  // 1. user settings (comes with the settings of the driving window)
  // 2. controller calibration
  // 3. settings and texts
  drive.texts = loadDisplayTexts(files.baseDir);
  // 4. vehicle file: its loader goes here, reading files.vehicleDir + files.vehicleFileName
  //    when the name is not empty.
  // 5. line file: its loader goes here, reading files.lineFileName from files.baseDir when
  //    the name is not empty.
  return drive;
}

}  // namespace kestro
