// The compressor governor keeps the main reservoir between "[LowAirPress]" and
// "[HighAirPress]".
#include "core/air_brake_rules.h"
#include "core/air_brakes.h"
#include "core/air_pressure.h"
#include "core/sound_cues.h"
#include "data/vehicle_params.h"

namespace kestro {
namespace {

// kPa per tick an electric train's compressor adds.
constexpr long double kElectricCompressorRate = 0.3L;

}  // namespace

void runCompressor(DriveContext& context) {
  if (!context.vehicle)
    return;
  DriveState& s = context.state;
  const VehicleBasics& v = *context.vehicle;
  if (s.mrPressure < Fixed4(v.lowAirPress) && !s.compressorRunning) {
    playFromStart(context.sound, v.cpStart);
    playFromStart(context.sound, v.cpCnt, true);
    s.compressorRunning = true;
  }
  if (s.compressorRunning && s.mrPressure >= Fixed4(v.highAirPress)) {
    playFromStart(context.sound, v.cpEnd);
    stopSound(context.sound, v.cpCnt);
    s.compressorRunning = false;
  }
  if (s.compressorRunning) {
    // A diesel railcar's compressor is driven by its engine: a stopped engine gives no air.
    const long double rise =
        v.engineType == EngineType::kDiesel ? s.engineRpm / 100 * 0.4L : kElectricCompressorRate;
    if (rise >= 0)
      raisePressure(s.mrPressure, rise);
    else
      lowerPressure(s.mrPressure, -rise);
  }
  useHornAir(context);
}

}  // namespace kestro
