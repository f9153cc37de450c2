// The video reader against FFmpeg's own command line on 640 x 480 files made in the
// build: sequential reading beside `ffmpeg -benchmark` decoding (and converting to the
// same 32-bit pictures) the same file, stepping backwards frame by frame, and random
// jumps. Times are per round over the frames counted; the command's round is timed by
// its own -benchmark figure (rtime). The reader's cache keeps its default bound.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/ffmpeg/ffmpeg_video_reader.h"

namespace kestro {
namespace {

constexpr int kFrames = 300;  // 10 s at 30 frames per second

std::string videoPath(const std::string& name) {
  return std::string(KESTRO_BENCH_VIDEO_DIR) + "/" + name + ".avi";
}

std::unique_ptr<VideoReader> openReader(benchmark::State& state, const std::string& name) {
  const int threads = static_cast<int>(state.range(0));
  auto reader = makeFfmpegVideoReader({.width = 640, .height = 480, .threads = threads});
  if (!reader->open(videoPath(name)) || reader->frameCount() != kFrames)
    state.SkipWithError("cannot open the benchmark video");
  return reader;
}

void readOrder(benchmark::State& state, const std::string& name, const std::vector<int>& order) {
  Picture picture;
  for (auto _ : state) {
    // A fresh reader each round: nothing of the last round is in its cache.
    state.PauseTiming();
    auto reader = openReader(state, name);
    state.ResumeTiming();
    for (const int index : order) {
      reader->readFrame(index, picture);
      benchmark::DoNotOptimize(picture.pixels.data());
    }
  }
  state.counters["frames"] = static_cast<double>(order.size());
}

std::vector<int> forwards() {
  std::vector<int> order;
  for (int i = 0; i < kFrames; ++i)
    order.push_back(i);
  return order;
}

std::vector<int> backwards() {
  std::vector<int> order;
  for (int i = kFrames - 1; i >= 0; --i)
    order.push_back(i);
  return order;
}

std::vector<int> randomJumps() {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> frame(0, kFrames - 1);
  std::vector<int> order;
  for (int i = 0; i < 100; ++i)
    order.push_back(frame(random));
  return order;
}

void BM_ReaderForwards(benchmark::State& state, const std::string& name) {
  readOrder(state, name, forwards());
}
void BM_ReaderBackwards(benchmark::State& state, const std::string& name) {
  readOrder(state, name, backwards());
}
void BM_ReaderRandomJumps(benchmark::State& state, const std::string& name) {
  readOrder(state, name, randomJumps());
}

// `ffmpeg -benchmark` decoding the whole file, its real time ("rtime") as the time of
// one round; convert: also into 32-bit BGRA pictures, as the reader delivers them.
void BM_FfmpegCommand(benchmark::State& state, const std::string& name, bool convert) {
  // The decoder's threads as the reader's: 0 lets both choose by the processors.
  const std::string command = std::string(KESTRO_FFMPEG_COMMAND) +
                              " -hide_banner -nostats -benchmark -threads " +
                              std::to_string(state.range(0)) + " -i " + videoPath(name) +
                              (convert ? " -pix_fmt bgra" : "") + " -f null - 2>&1";
  const std::regex rtime("rtime=([0-9.]+)s");
  for (auto _ : state) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
      state.SkipWithError("cannot run ffmpeg");
      return;
    }
    std::string output;
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
      output.append(buffer, n);
    pclose(pipe);
    std::smatch match;
    if (!std::regex_search(output, match, rtime)) {
      state.SkipWithError("no rtime in ffmpeg's output");
      return;
    }
    state.SetIterationTime(std::stod(match[1].str()));
  }
  state.counters["frames"] = kFrames;
}

// Each with one decoder thread (the reader's default) and with the threads chosen by the
// processors (0).
void registerAll() {
  for (const std::string name : {"mjpeg_640x480", "mpeg4_640x480"}) {
    const auto common = [](benchmark::internal::Benchmark* b) {
      b->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
    };
    common(benchmark::RegisterBenchmark(("FfmpegCommand/decode/" + name).c_str(), BM_FfmpegCommand,
                                        name, false)
               ->UseManualTime());
    common(benchmark::RegisterBenchmark(("FfmpegCommand/decode_bgra/" + name).c_str(),
                                        BM_FfmpegCommand, name, true)
               ->UseManualTime());
    common(
        benchmark::RegisterBenchmark(("Reader/forwards/" + name).c_str(), BM_ReaderForwards, name));
    common(benchmark::RegisterBenchmark(("Reader/backwards/" + name).c_str(), BM_ReaderBackwards,
                                        name));
    common(benchmark::RegisterBenchmark(("Reader/random_jumps_100/" + name).c_str(),
                                        BM_ReaderRandomJumps, name));
  }
}

}  // namespace
}  // namespace kestro

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kestro::registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
