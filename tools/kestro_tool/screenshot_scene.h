#pragma once

#include "drive/drive_loader.h"
#include "drive/drive_session.h"
#include "view/scene.h"

namespace kestro::tool {

// The scene of the driving window as the drive stands now; textMode: the texts in labels
// beside the drawing area rather than over the video.
Scene screenshotScene(const DriveSession& session, const DriveLock& lock, const LoadedDrive& loaded,
                      bool textMode);

}  // namespace kestro::tool
