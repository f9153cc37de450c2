#include "fixture_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "controls/key.h"
#include "data/display_texts_loader.h"
#include "data/vehicle_loader.h"
#include "route/line_loader.h"

namespace kestro::test {

namespace fs = std::filesystem;

FixtureDrive::FixtureDrive(const std::string& vehicleFile,
                           const std::function<void(LineData&)>& adjustLine,
                           const std::string& lineFixture)
    : folder_(lineFixture) {
  const fs::path fixtures(KESTRO_FIXTURE_DIR);
  fs::copy_file(fixtures / "settings" / "lumeris.dat", folder_.path() / "lumeris.dat");
  fs::copy_file(fixtures / "core" / vehicleFile, folder_.path() / vehicleFile);
  texts_ = loadDisplayTexts(folder_.path());
  vehicle_ = loadVehicleParams(folder_.path(), vehicleFile);
  LineFileContext context = folder_.context();
  context.ticksPerSecond = texts_.ticksPerSecond;
  context.vehicleFileName = vehicleFile;
  line_ = loadLineFile(context, folder_.lineFileName());
  if (adjustLine)
    adjustLine(line_);
  session_ = std::make_unique<DriveSession>(DriveData{&vehicle_, &line_, &texts_, nullptr});
  DriveSetupInputs inputs;
  inputs.videoFrameCount = 100000;
  session_->initialiseDrive(inputs);
  session_->state().doorsOpen = false;
  session_->state().doorCommand = false;
}

void FixtureDrive::press(const char* name, int times) {
  const std::optional<Key> key = keyFromName(name);
  ASSERT_TRUE(key.has_value()) << name;
  for (int i = 0; i < times; ++i) {
    session_->keyDown(*key);
    session_->keyUp(*key);
  }
}

}  // namespace kestro::test
