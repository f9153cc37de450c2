#include "view/video_pacing.h"

namespace kestro {

void advanceVideoFrame(DriveContext& /*context*/) {}

void movePrecedingTrain(DriveContext& /*context*/) {}

void countVideoSwitching(DriveContext& /*context*/) {}

void updateVideoSwitching(DriveContext& /*context*/) {}

}  // namespace kestro
