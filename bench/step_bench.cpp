// Cost of the two steps of a drive. Run: build/bench/kestro-bench
#include <benchmark/benchmark.h>

#include "drive/drive_session.h"

namespace {

void BM_FastStep(benchmark::State& bench) {
  kestro::DriveSession session;
  session.initialiseDrive();
  session.state().speed = 80;
  for (auto _ : bench) {
    session.MMTimer1Timer();
    benchmark::DoNotOptimize(session.state().position);
  }
}
BENCHMARK(BM_FastStep);

void BM_Tick(benchmark::State& bench) {
  kestro::DriveSession session;
  session.initialiseDrive();
  for (auto _ : bench) {
    session.Timer1Timer();
    session.state().clockTicks += 3;  // as the fast steps between two ticks would
    benchmark::DoNotOptimize(session.state().clockText);
  }
}
BENCHMARK(BM_Tick);

}  // namespace
