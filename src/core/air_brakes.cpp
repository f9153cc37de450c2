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
  const BrakeType type = context.vehicle->brakeType;
  if (type == BrakeType::kAutomaticAir || type == BrakeType::kElectroPneumatic) {
    s.feedPressure = s.mrPressure.value() >= kFeedPressure ? kFeedPressure : s.mrPressure.value();
  }
  if (type == BrakeType::kAutomaticAir)
    updateAutomaticBrake(context, n);
  else if (type == BrakeType::kElectroPneumatic)
    updateElectroPneumaticBrake(context, n);
  else if (type == BrakeType::kElectricCommand)
    updateElectricCommandBrake(context, n);
  lowerPressure(s.mrPressure, quotientOrZero(kMainReservoirLeak, n));
  advanceBrakeNotchDelays(context);
}

}  // namespace kestro
