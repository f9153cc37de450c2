// Whole drives of the fixture vehicles on the fixture line, every rule of both steps
// running on the virtual clock, the driver's keys going through the handle model.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/key.h"
#include "data/display_texts_loader.h"
#include "data/vehicle_loader.h"
#include "drive/drive_session.h"
#include "drive/drive_trace.h"
#include "drive/virtual_clock.h"
#include "line_folder.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// A drive set up as the driving window does it, started with the doors closed.
class WholeDrive {
 public:
  explicit WholeDrive(const std::string& vehicleFile) : folder_("full_line.dat") {
    const fs::path fixtures(KESTRO_FIXTURE_DIR);
    fs::copy_file(fixtures / "settings" / "lumeris.dat", folder_.path() / "lumeris.dat");
    fs::copy_file(fixtures / "core" / vehicleFile, folder_.path() / vehicleFile);
    texts_ = loadDisplayTexts(folder_.path());
    vehicle_ = loadVehicleParams(folder_.path(), vehicleFile);
    LineFileContext context = folder_.context();
    context.ticksPerSecond = texts_.ticksPerSecond;
    context.vehicleFileName = vehicleFile;
    line_ = loadLineFile(context, folder_.lineFileName());
    session_ = std::make_unique<DriveSession>(DriveData{&vehicle_, &line_, &texts_, nullptr});
    DriveSetupInputs inputs;
    inputs.videoFrameCount = 100000;
    session_->initialiseDrive(inputs);
    session_->state().doorsOpen = false;
    session_->state().doorCommand = false;
  }

  DriveSession& session() { return *session_; }
  void press(const char* name) {
    const std::optional<Key> key = keyFromName(name);
    ASSERT_TRUE(key.has_value()) << name;
    session_->keyDown(*key);
    session_->keyUp(*key);
  }

  // The trace row of every tick up to wallMs, all fields.
  std::vector<std::string> traceUntil(std::int64_t wallMs) {
    const std::vector<const TraceField*> fields = *selectTraceFields("");
    std::vector<std::string> rows;
    VirtualClock clock(*session_);
    clock.setStepObserver([&](DriveClock::Step step, std::int64_t ms) {
      if (step == DriveClock::Step::Tick)
        rows.push_back(traceRow(ms, session_->state(), fields));
    });
    clock.runUntil(wallMs);
    return rows;
  }

 private:
  test::LineFolder folder_;
  DisplayTexts texts_;
  VehicleParams vehicle_;
  LineData line_;
  std::unique_ptr<DriveSession> session_;
};

// Brake released and full power by the one-handle keys ('5' all off, 'z' one notch up).
std::vector<std::string> fullPowerTrace(const std::string& vehicleFile, int notches) {
  WholeDrive drive(vehicleFile);
  drive.press("5");
  for (int n = 0; n < notches; ++n)
    drive.press("z");
  return drive.traceUntil(20000);
}

TEST(WholeDrive, SameInputsGiveTheSameTraceBitForBit) {
  for (const auto& [vehicle, notches] :
       {std::pair{"notch_train.dat", 4}, std::pair{"current_train.dat", 4},
        std::pair{"diesel_railcar.dat", 5}}) {
    SCOPED_TRACE(vehicle);
    const std::vector<std::string> first = fullPowerTrace(vehicle, notches);
    const std::vector<std::string> second = fullPowerTrace(vehicle, notches);
    ASSERT_EQ(first.size(), 200U);
    EXPECT_EQ(first, second);
  }
}

TEST(WholeDrive, FullPowerTakesEffectAndTheLineVoltageComesUp) {
  WholeDrive drive("notch_train.dat");
  drive.press("5");
  for (int n = 0; n < 4; ++n)
    drive.press("z");
  drive.traceUntil(1000);
  const DriveState& s = drive.session().state();
  EXPECT_EQ(s.powerNotch, 4);
  EXPECT_EQ(s.activePowerNotch, 4);
  EXPECT_EQ(s.lineVoltage.toString(), "1500.0000");
}

}  // namespace
}  // namespace kestro
