#include "core/signals_ats.h"

namespace kestro {

void updateAtspWorkingSpeeds(DriveContext& /*context*/) {}

void resetPrecedingTrainAtRunEnd(DriveContext& /*context*/) {}

void evaluateSignalsAndAts(DriveContext& /*context*/) {}

void updateVigilanceDevice(DriveContext& /*context*/) {}

void protectAgainstRollBack(DriveContext& /*context*/) {}

}  // namespace kestro
