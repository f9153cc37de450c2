/*
 * Switches constant-speed control by comparing the handles with the notches still in effect, so a
 * notch back is recognised only until the pending power command takes over.
 */
#include "controls/constant_speed.h"

#include "controls/handle_data.h"
#include "controls/handle_model.h"

namespace kestro {
namespace {

// km/h above which constant-speed control can be engaged.
constexpr long double kConstSpeedMinimum = 15;

void engage(DriveContext& context) {
  context.state.constantSpeed = true;
  context.state.powerWord = PowerWord::kConstant;
}

void disengage(DriveState& state) {
  state.constantSpeed = false;
  state.activePowerNotch = state.powerNotch;
}

}  // namespace

void updateConstantSpeed(DriveContext& context) {
  DriveState& s = context.state;
  const int constNotch = vehicleOf(context).constSpeedNotch;
  // Disengaging makes the notch in effect equal the handle's, so the engaging test below cannot
  // succeed in the same call.
  if (s.constantSpeed && (s.brakeNotch != s.activeBrakeNotch || s.powerNotch != s.activePowerNotch))
    disengage(s);
  // With constSpeedNotch 3, the handle at 3 while 4 is still in effect engages; a value of 1 is
  // left to engageConstSpeed.
  if (s.speed > kConstSpeedMinimum && !s.constantSpeed && constNotch > 1 &&
      s.powerNotch == constNotch && s.activePowerNotch == constNotch + 1)
    engage(context);
  // Comes last so that a safety brake also cancels an engagement made just above.
  if (s.constantSpeed && (s.safetyEmergency || s.safetyServiceBrake))
    disengage(s);
}

void engageConstSpeed(DriveContext& context) {
  const DriveState& s = context.state;
  const VehicleParams& v = vehicleOf(context);
  if (s.powerNotch == v.powerNotchCount && s.speed > kConstSpeedMinimum && !s.constantSpeed &&
      v.constSpeedNotch == 1)
    engage(context);
}

}  // namespace kestro
