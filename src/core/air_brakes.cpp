#include "core/air_brakes.h"

#include "core/air_brake_rules.h"
#include "core/air_pressure.h"
#include "data/display_texts.h"
#include "data/vehicle_params.h"

namespace kestro {
namespace {

// kPa the pipes of the automatic and electro-pneumatic brakes are charged to.
constexpr long double kFeedPressure = 490;
// kPa per second the main reservoir loses through its leaks.
constexpr long double kMainReservoirLeak = 0.2L;

}  // namespace

void updateAirBrakePressures(DriveContext& context) {
  if (!context.vehicle || !context.texts)
    return;
  DriveState& s = context.state;
  const long double n = context.texts->ticksPerSecond;
  const int type = context.vehicle->brakeType;
  if (type == 0 || type == 1) {
    s.feedPressure = s.mrPressure.value() >= kFeedPressure ? kFeedPressure : s.mrPressure.value();
  }
  if (type == 0)
    updateAutomaticBrake(context, n);
  else if (type == 1)
    updateElectroPneumaticBrake(context, n);
  else if (type == 2)
    updateElectricCommandBrake(context, n);
  lowerPressure(s.mrPressure, quotientOrZero(kMainReservoirLeak, n));
  advanceBrakeNotchDelays(context);
}

}  // namespace kestro
