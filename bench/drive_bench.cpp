// Cost of the two steps of a whole drive at speed: an electric notch train and a diesel
// railcar from the test fixtures on the fixture line, every rule of both steps running.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/display_texts_loader.h"
#include "data/vehicle_loader.h"
#include "drive/drive_session.h"
#include "line_folder.h"
#include "route/line_loader.h"

namespace {

namespace fs = std::filesystem;

// A drive set up as the driving window does it, then put at speed with power on and the
// brakes released; every so many steps it is put back, so that it runs along the same
// stretch of the line however many iterations are measured.
class DriveAtSpeed {
 public:
  DriveAtSpeed(const std::string& vehicleFile, long double speed) : folder_("full_line.dat") {
    const fs::path fixtures(KESTRO_FIXTURE_DIR);
    fs::copy_file(fixtures / "settings" / "lumeris.dat", folder_.path() / "lumeris.dat");
    fs::copy_file(fixtures / "core" / vehicleFile, folder_.path() / vehicleFile);
    texts_ = kestro::loadDisplayTexts(folder_.path());
    vehicle_ = kestro::loadVehicleParams(folder_.path(), vehicleFile);
    kestro::LineFileContext context = folder_.context();
    context.ticksPerSecond = texts_.ticksPerSecond;
    context.vehicleFileName = vehicleFile;
    line_ = kestro::loadLineFile(context, folder_.lineFileName());
    session_ = std::make_unique<kestro::DriveSession>(
        kestro::DriveData{&vehicle_, &line_, &texts_, nullptr});
    kestro::DriveSetupInputs inputs;
    inputs.videoFrameCount = 100000;
    session_->initialiseDrive(inputs);

    kestro::DriveState& s = session_->state();
    s.doorsOpen = false;
    s.doorCommand = false;
    s.brakeNotch = 0;
    s.activeBrakeNotch = 0;
    s.sapNotch = 0;
    s.elbNotch = 0;
    s.powerNotch = vehicle_.powerNotchCount;
    s.activePowerNotch = vehicle_.powerNotchCount;
    s.speed = speed;
    s.lineVoltage = 1500;
    s.engineRpm = 80;
    // The diesel railcar runs in its top gear.
    s.transmissionState = vehicle_.engineRowCount - 1;
    s.engagedGear = vehicle_.engineRowCount - 1;
    start_ = s;
  }

  kestro::DriveSession& session() { return *session_; }
  void putBack(std::int64_t iteration) {
    if (iteration % 256 == 0)
      session_->state() = start_;
  }

 private:
  kestro::test::LineFolder folder_;
  kestro::DisplayTexts texts_;
  kestro::VehicleParams vehicle_;
  kestro::LineData line_;
  std::unique_ptr<kestro::DriveSession> session_;
  kestro::DriveState start_;
};

void fastStep(benchmark::State& bench, const char* vehicleFile, long double speed) {
  DriveAtSpeed drive(vehicleFile, speed);
  std::int64_t iteration = 0;
  for (auto _ : bench) {
    drive.putBack(++iteration);
    drive.session().MMTimer1Timer();
    benchmark::DoNotOptimize(drive.session().state().position);
  }
}

void tick(benchmark::State& bench, const char* vehicleFile, long double speed) {
  DriveAtSpeed drive(vehicleFile, speed);
  std::int64_t iteration = 0;
  for (auto _ : bench) {
    drive.putBack(++iteration);
    drive.session().Timer1Timer();
    benchmark::DoNotOptimize(drive.session().state().speed);
  }
}

BENCHMARK_CAPTURE(fastStep, electric, "notch_train.dat", 80.0L);
BENCHMARK_CAPTURE(tick, electric, "notch_train.dat", 80.0L);
BENCHMARK_CAPTURE(fastStep, diesel, "diesel_railcar.dat", 70.0L);
BENCHMARK_CAPTURE(tick, diesel, "diesel_railcar.dat", 70.0L);

}  // namespace
