// The video reader against plain decoding of the same 640 x 480 files made in the build.
// Like is compared with like, each with the same decoder threads:
//  - FfmpegCommand/decode: `ffmpeg -benchmark` decoding the file to nothing, its real time
//    (rtime) as the round's time; FfmpegCommand/decode_bgra also converts to 32-bit BGRA
//    through its filter graph (auto-inserted scale filter, which takes several times the
//    reader's conversion here, so it is no yardstick of the reader).
//  - Plain/decode: the same libraries in this process, packets in file order, each picture
//    dropped; Plain/decode_rgba also converts each into a Picture of the video's size as
//    the reader does. This is the floor of what the reader can do forwards.
//  - Reader/forwards, backwards, random_jumps_100: a freshly opened reader (nothing of the
//    last round cached; its decoder buffers and cache are filled anew each round) reading
//    each frame into a Picture. The reader decodes frame 0 when opened, outside the time.
//    Reader/forwards_cache_1_frame: forwards with a cache of one frame.
// The reader's cache keeps its default bound (64 MiB of decoder output) unless named.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/ffmpeg/ffmpeg_video_reader.h"
#include "platform/ffmpeg/plain_video_decode.h"

namespace kestro {
namespace {

constexpr int kFrames = 300;  // 10 s at 30 frames per second

std::string videoPath(const std::string& name) {
  return std::string(KESTRO_BENCH_VIDEO_DIR) + "/" + name + ".avi";
}

// cacheBytes: the reader's default bound unless set.
std::unique_ptr<VideoReader> openReader(
    benchmark::State& state, const std::string& name,
    std::size_t cacheBytes = FfmpegVideoReaderOptions{}.cacheBytes) {
  const int threads = static_cast<int>(state.range(0));
  auto reader = makeFfmpegVideoReader(
      {.width = 640, .height = 480, .cacheBytes = cacheBytes, .threads = threads});
  if (!reader->open(videoPath(name)) || reader->frameCount() != kFrames)
    state.SkipWithError("cannot open the benchmark video");
  return reader;
}

void readOrder(benchmark::State& state, const std::string& name, const std::vector<int>& order,
               std::size_t cacheBytes = FfmpegVideoReaderOptions{}.cacheBytes) {
  Picture picture;
  for (auto _ : state) {
    // A fresh reader each round: nothing of the last round is in its cache.
    state.PauseTiming();
    auto reader = openReader(state, name, cacheBytes);
    state.ResumeTiming();
    for (const int index : order) {
      reader->readFrame(index, picture);
      benchmark::DoNotOptimize(picture.pixels.data());
    }
    state.PauseTiming();  // closing (freeing the cache) is not timed
    reader.reset();
    state.ResumeTiming();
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
// Forwards with a cache of one frame: beside Reader/forwards, what filling the cache
// costs a freshly opened reader (its frames are fresh memory, mapped and cleared by the
// system); a reader kept open reuses that memory.
void BM_ReaderForwardsOneFrameCache(benchmark::State& state, const std::string& name) {
  readOrder(state, name, forwards(), 1);
}
void BM_ReaderBackwards(benchmark::State& state, const std::string& name) {
  readOrder(state, name, backwards());
}
void BM_ReaderRandomJumps(benchmark::State& state, const std::string& name) {
  readOrder(state, name, randomJumps());
}

// The plain decode of the whole file in this process; convert: into a Picture as well.
void BM_Plain(benchmark::State& state, const std::string& name, bool convert) {
  Picture picture;
  for (auto _ : state) {
    state.PauseTiming();
    auto plain = std::make_unique<PlainVideoDecode>();
    if (!plain->open(videoPath(name), static_cast<int>(state.range(0)))) {
      state.SkipWithError("cannot open the benchmark video");
      return;
    }
    state.ResumeTiming();
    const int pictures = plain->decodeAll(convert ? &picture : nullptr);
    benchmark::DoNotOptimize(picture.pixels.data());
    state.PauseTiming();  // closing is not timed, as for the reader
    plain.reset();
    state.ResumeTiming();
    if (pictures != kFrames) {
      state.SkipWithError("the plain decode gave another number of frames");
      return;
    }
  }
  state.counters["frames"] = kFrames;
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
    common(benchmark::RegisterBenchmark(("Plain/decode/" + name).c_str(), BM_Plain, name, false));
    common(
        benchmark::RegisterBenchmark(("Plain/decode_rgba/" + name).c_str(), BM_Plain, name, true));
    common(
        benchmark::RegisterBenchmark(("Reader/forwards/" + name).c_str(), BM_ReaderForwards, name));
    common(benchmark::RegisterBenchmark(("Reader/forwards_cache_1_frame/" + name).c_str(),
                                        BM_ReaderForwardsOneFrameCache, name));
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
  benchmark::AddCustomContext(
      "compared",
      "FfmpegCommand: ffmpeg -benchmark rtime; Plain: the same libraries in this process, "
      "decode only or decode + conversion to the reader's 32-bit pictures (the reader's floor "
      "forwards); Reader: a freshly opened reader, default cache bound 64 MiB; same decoder "
      "threads in each");
  kestro::registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
