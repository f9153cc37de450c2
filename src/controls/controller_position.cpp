/*
 * Turns a lever's place into a handle value by finding the block of notch rows of the present
 * power mode, then writes it and raises the matching pending flag.
 */
#include "controls/controller_position.h"

#include <algorithm>

#include "controls/handle_data.h"

namespace kestro {

int controllerPosition(const DriveContext& context, int a) {
  const HandleState& h = context.state;
  if (a < 0)
    return std::max(a, -h.brakeStepCount);
  if (a == 0)
    return 0;
  const VehicleParams& v = vehicleOf(context);
  int first = -1;
  int last = -1;
  for (int row = 0; row < v.notchRowCount; ++row) {
    if (notchRowMode(v, row) != h.powerMode)
      continue;
    if (first < 0)
      first = row;
    last = row;
  }
  if (first < 0)
    return std::min(a, v.powerNotchCount);
  const int count = last - first + 1;
  // Rows count from 0, notches from 1: with the mode in rows 5 to 8, a = 2 checks row 6 and gives
  // notch 7, while a = 6 gives the highest, 9.
  if (a <= count && notchRowMode(v, first + a - 1) == h.powerMode)
    return first + a;
  return first + count;
}

void placePower(DriveContext& context, int k) {
  context.state.powerNotch = controllerPosition(context, k);
  raisePowerPending(context.state);
}

void placeBrake(DriveContext& context, int k) {
  placeBrakeHandle(context.state, controllerPosition(context, -k));
  raiseBrakePending(context.state);
}

}  // namespace kestro
