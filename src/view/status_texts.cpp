#include "view/status_texts.h"

namespace kestro {

void updateSpeedAndDistanceTexts(DriveContext& /*context*/) {}

void updateLimitNoticeTexts(DriveContext& /*context*/) {}

void updateStatusLabels(DriveContext& /*context*/) {}

}  // namespace kestro
