#include "core/position_advance.h"

namespace kestro {
namespace {

// One fast step is 1/30 s: at 36 km/h (10 m/s) the train runs 33.333 cm in it, and the
// distance of a step is proportional to the speed. Both are held in thousandths (of a
// km/h, of a cm) so that the step distance is speed / 36000 * 33333, formed in this order.
constexpr long double kReferenceSpeedThousandths = 36000;  // 36 km/h
constexpr long double kReferenceStepThousandths = 33333;   // 33.333 cm

}  // namespace

void clearForces(DriveContext& context) {
  context.state.wheelForce = 0;
  context.state.resistanceForce = 0;
}

void advancePosition(DriveContext& context) {
  DriveState& state = context.state;
  state.stepDistance =
      (state.speed == 0) ? 0 : state.speed / kReferenceSpeedThousandths * kReferenceStepThousandths;
  state.position += state.stepDistance;
  state.stopDistance = state.stopTargetPos - state.position;
}

}  // namespace kestro
