#include "core/position_advance.h"

namespace kestro {

void clearForces(DriveContext& context) {
  context.state.wheelForce = 0;
  context.state.resistanceForce = 0;
}

void advancePosition(DriveContext& context) {
  DriveState& state = context.state;
  state.stepDistance = (state.speed == 0) ? 0 : state.speed / 36000 * 33333;
  state.position += state.stepDistance;
  state.stopDistance = state.stopTargetPos - state.position;
}

}  // namespace kestro
