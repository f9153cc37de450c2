// Cost of the two steps of a whole drive at speed: an electric notch train and a diesel
// railcar from the test fixtures on the fixture line, every rule of both steps running.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "fixture_drive.h"

namespace {

// A drive set up as the driving window does it, then put at speed with power on and the
// brakes released; every so many steps it is put back, so that it runs along the same
// stretch of the line however many iterations are measured.
class DriveAtSpeed {
 public:
  DriveAtSpeed(const std::string& vehicleFile, long double speed) : drive_(vehicleFile) {
    kestro::DriveState& s = drive_.state();
    s.brakeNotch = 0;
    s.activeBrakeNotch = 0;
    s.sapNotch = 0;
    s.elbNotch = 0;
    s.powerNotch = drive_.vehicle().powerNotchCount;
    s.activePowerNotch = drive_.vehicle().powerNotchCount;
    s.speed = speed;
    s.lineVoltage = 1500;
    s.engineRpm = 80;
    // The diesel railcar runs in its top gear.
    s.transmissionState = drive_.vehicle().engineRowCount - 1;
    s.engagedGear = drive_.vehicle().engineRowCount - 1;
    start_ = s;
  }

  kestro::DriveSession& session() { return drive_.session(); }
  kestro::DriveState& state() { return drive_.state(); }
  const kestro::DriveLock& lock() const { return drive_.lock(); }
  void putBack(std::int64_t iteration) {
    if (iteration % 256 == 0)
      drive_.state() = start_;
  }

 private:
  kestro::test::FixtureDrive drive_;
  kestro::DriveState start_;
};

void fastStep(benchmark::State& bench, const char* vehicleFile, long double speed) {
  DriveAtSpeed drive(vehicleFile, speed);
  std::int64_t iteration = 0;
  for (auto _ : bench) {
    drive.putBack(++iteration);
    drive.session().MMTimer1Timer(drive.lock());
    benchmark::DoNotOptimize(drive.state().position);
  }
}

void tick(benchmark::State& bench, const char* vehicleFile, long double speed) {
  DriveAtSpeed drive(vehicleFile, speed);
  std::int64_t iteration = 0;
  for (auto _ : bench) {
    drive.putBack(++iteration);
    drive.session().Timer1Timer(drive.lock());
    benchmark::DoNotOptimize(drive.state().speed);
  }
}

BENCHMARK_CAPTURE(fastStep, electric, "notch_train.dat", 80.0L);
BENCHMARK_CAPTURE(tick, electric, "notch_train.dat", 80.0L);
BENCHMARK_CAPTURE(fastStep, diesel, "diesel_railcar.dat", 70.0L);
BENCHMARK_CAPTURE(tick, diesel, "diesel_railcar.dat", 70.0L);

}  // namespace
