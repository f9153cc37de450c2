// The demo generator's forward view: one 800 x 450 frame of the down line drawn in
// software, at a station (platforms, buildings, boards), in the open (trees, houses,
// poles) and before the tunnel. The generation of the demo data draws about twenty
// thousand of them, shared between two threads.
#include <benchmark/benchmark.h>

#include "recording_run.h"
#include "video_render.h"

namespace kestro::demo {
namespace {

void BM_DemoViewFrame(benchmark::State& state) {
  static const RecordedLine line = recordLine(Direction::Down);
  ViewRenderer renderer(line.layout, 800, 450);
  const double at = static_cast<double>(state.range(0));
  int frame = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(renderer.render(at, frame++).data());
}
// m from the start of the down recording: Kawabata's platform, the open line with a
// curve and houses, the approach to the tunnel.
BENCHMARK(BM_DemoViewFrame)->Arg(1230)->Arg(4300)->Arg(2900)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestro::demo

BENCHMARK_MAIN();
