// The long horn blows main-reservoir air; the gauge needle dips while it blows and
// swings back after it.
#include "core/air_brake_rules.h"
#include "core/air_pressure.h"
#include "data/vehicle_params.h"

namespace kestro {
namespace {

// kPa per tick the horn takes from the main reservoir.
constexpr long double kHornAirUse = 0.5L;

}  // namespace

void useHornAir(DriveContext& context) {
  DriveState& s = context.state;
  const long double a = context.vehicle->hornAir.value();  // kPa of the needle's dip
  if (s.hornKeyHeld || s.controllerHornHeld || s.hornTapHeld) {
    lowerPressure(s.mrPressure, kHornAirUse);
    if (s.mrNeedleOffset.value() >= -a)
      s.mrNeedleOffset = Fixed4(s.mrNeedleOffset.value() - a / 2);
    // The needle never shows less than an empty reservoir.
    if (s.mrPressure + s.mrNeedleOffset < Fixed4(0))
      s.mrNeedleOffset = -s.mrPressure;
    return;
  }
  long double& w = s.mrNeedleVelocity;
  if (s.mrNeedleOffset == Fixed4(0))
    w = a;
  if (s.mrNeedleOffset < Fixed4(0))
    s.mrNeedleOffset = Fixed4(s.mrNeedleOffset.value() + w);
  else if (s.mrNeedleOffset > Fixed4(0))
    s.mrNeedleOffset = Fixed4(s.mrNeedleOffset.value() - w);
  if (s.mrNeedleOffset != Fixed4(0))
    w -= a / 5;
  if (w < 0) {
    s.mrNeedleOffset = 0;
    w = 1;
  }
}

}  // namespace kestro
