#pragma once

#include <optional>
#include <vector>

#include "controls/key.h"
#include "core/drive_state.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro::soak {

// A driver who takes a train along its whole line from the keyboard: keeps to the limits
// and the protection's demands, stops each train at every stop target within its window,
// waits for the doors and the departure time and drives on, until the drive ends at the
// last station. It reads only what a driver sees (speed, the distance to the stop, the
// limits ahead, the handles, the lamps) and answers with key presses, one decision per
// tick; it never changes the state itself.
class AutoDriver {
 public:
  AutoDriver(const VehicleParams& vehicle, const LineData& line);

  // The keys to press (each pressed and released) after the tick that left state.
  std::vector<Key> decide(const DriveState& state);

 private:
  // The combined handle position the driver wants: power notches above 0, brake steps
  // below (never the emergency position).
  int wantedPosition(const DriveState& state);
  // km/h the train may run at now: the braking curves to the stop target and the
  // limits ahead, and the line's top speed.
  long double allowedSpeed(const DriveState& state) const;

  const VehicleParams& vehicle_;
  const LineData& line_;
  long double lastSpeed_ = 0;
  int ticksSinceMove_ = 0;
  int ticksSinceDoorKey_ = 1000;
  // The stop target of the last decision, and whether the train has run since it became
  // the target (the first station's target is where the drive begins).
  int lastTarget_ = -1;
  bool ranToTarget_ = false;
};

}  // namespace kestro::soak
