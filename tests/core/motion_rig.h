#pragma once

#include "core/air_brakes.h"
#include "core/drive_context.h"
#include "core/train_motion.h"
#include "data/display_texts.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro::test {

// An electric train of 10 cars and 300 t (120 t motor cars, 180 t trailers) on a line
// with "[Friction]" 0.3. A full cylinder ("[EBPress]" 440) brakes at 3.6 km/h/s, the shoe
// friction factor being 1 from 40 km/h up. The tick runs brake force and motion as the
// simulation tick does, on the traction force of the latest fast step.
struct MotionRig {
  MotionRig() {
    v.engineType = EngineType::kElectric;
    v.tons = 300;
    v.mt = 120;
    v.tt = 180;
    v.cars = 10;
    v.ebPress = 440;
    v.brakeRate = {Fixed4(3.6L), Fixed4(1.8L), Fixed4(40)};
    v.brakeRate2 = 0.02;
    v.brakeStepCount = 8;
    line.friction = Fixed4(0.3L);
    texts.ticksPerSecond = 30;
    s.brakeStepCount = 8;
  }

  // traction: N the fast steps before the tick left in wheelForce.
  void tick(long double traction = 0) {
    s.wheelForce = Fixed4(traction);
    s.resistanceForce = 0;
    applyBrakeForce(context);
    integrateSpeed(context);
  }

  VehicleParams v;
  LineData line;
  DisplayTexts texts;
  DriveState s;
  DriveContext context{s, &v, &line, &texts};
};

}  // namespace kestro::test
