// Cost of the two steps of a drive. Run: build/bench/kestro-bench
#include <benchmark/benchmark.h>

#include "drive/drive_session.h"

namespace {

void BM_FastStep(benchmark::State& bench) {
  kestro::DriveSession session;
  const kestro::DriveLock lock = session.lock();
  session.initialiseDrive(lock);
  session.state(lock).speed = 80;
  for (auto _ : bench) {
    session.MMTimer1Timer(lock);
    benchmark::DoNotOptimize(session.state(lock).position);
  }
}
BENCHMARK(BM_FastStep);

void BM_Tick(benchmark::State& bench) {
  kestro::DriveSession session;
  const kestro::DriveLock lock = session.lock();
  session.initialiseDrive(lock);
  for (auto _ : bench) {
    session.Timer1Timer(lock);
    session.state(lock).clockTicks += 3;  // as the fast steps between two ticks would
    benchmark::DoNotOptimize(session.view(lock).clockText);
  }
}
BENCHMARK(BM_Tick);

}  // namespace
