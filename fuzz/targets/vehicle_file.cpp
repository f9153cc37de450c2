// The vehicle file, then the check made once every file is read: a vehicle, or a
// LoadError carrying one of the file's messages.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/load_error.h"
#include "data/vehicle_loader.h"
#include "scratch_file.h"
#include "stand_in_pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kestro::fuzz::fail;
  constexpr std::string_view kName = "vehicle.dat";
  kestro::fuzz::writeScratchFile(kName, data, size);
  try {
    const kestro::VehicleParams vehicle =
        kestro::loadVehicleParams(kestro::fuzz::scratchDir(), kName, kestro::fuzz::standInPicture);
    kestro::checkBrakeSteps(vehicle);
  } catch (const kestro::LoadError& e) {
    const std::string& m = e.message();
    if (!m.starts_with(kestro::kVehicleFileMessage) && m != kestro::kDieselWithNotchMessage &&
        m != kestro::kElectricWithEngineMessage && m != kestro::kTooFewBrakeStepsMessage)
      fail("a vehicle file refused with a message not its own");
  }
  return 0;
}
