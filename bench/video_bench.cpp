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
// The reader's cache keeps its default bound (256 MiB of frames at the delivered size)
// unless named.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ffmpeg/ffmpeg_video_reader.h"
#include "platform/ffmpeg/plain_video_decode.h"

namespace kestro {
namespace {

constexpr int kFrames = 300;  // 10 s at 30 frames per second

// A name without an extension is one of the AVI files.
std::string videoPath(const std::string& name) {
  const bool extension = name.find('.') != std::string::npos;
  return std::string(KESTRO_BENCH_VIDEO_DIR) + "/" + name + (extension ? "" : ".avi");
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

// --- Camera-like recordings, delivered at 800 x 450 as the driving window shows them ---
// The reading and drive benchmarks report the reader's own memory at its peaks (frames
// kept, the decoder's pictures, pictures converted ahead) beside the process's peak
// resident memory, which also holds what the C library keeps of memory freed before.

struct Camera {
  std::string file;
  int frames = 0;
};
const Camera kCameras[] = {{"h264_1920x1080.mp4", 600}, {"h264_3840x2160.mp4", 300}};

std::unique_ptr<VideoReader> openCamera(benchmark::State& state, const Camera& camera,
                                        VideoReaderMemory* memory = nullptr,
                                        std::atomic<int>* preparedFrames = nullptr) {
  auto reader = makeFfmpegVideoReader({.width = 800,
                                       .height = 450,
                                       .threads = static_cast<int>(state.range(0)),
                                       .preparedFrames = preparedFrames,
                                       .memory = memory});
  if (!reader->open(videoPath(camera.file)) || reader->frameCount() != camera.frames)
    state.SkipWithError("cannot open the benchmark video");
  return reader;
}

double peakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The process's peak resident memory from now on starts at what it holds now (Linux);
// without it the peak is that of every benchmark run before.
void resetPeakRss() {
  if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

constexpr double kMiB = 1024.0 * 1024.0;

// The reader's own memory at its most: the frames it kept, the decoder's pictures and the
// pictures converted ahead (each at its own peak, so the sum is an upper bound).
void reportMemory(benchmark::State& state, const VideoReaderMemory& memory) {
  state.counters["cache_peak_MiB"] = static_cast<double>(memory.cache.peak) / kMiB;
  state.counters["decoder_peak_MiB"] = static_cast<double>(memory.decoder.peak) / kMiB;
  state.counters["presented_peak_MiB"] = static_cast<double>(memory.presented.peak) / kMiB;
  state.counters["prepared_peak_MiB"] = static_cast<double>(memory.prepared.peak) / kMiB;
  state.counters["reader_peak_MiB"] = static_cast<double>(memory.peakSum()) / kMiB;
  state.counters["peak_rss_MiB"] = peakRssMiB();
}

// Every frame once, forwards or backwards, by readFrame (which waits for each).
void BM_CameraOrder(benchmark::State& state, const Camera& camera, bool backwards) {
  Picture picture;
  // Wall time of the reading: the decoding runs on the reader's and the decoder's
  // threads, so the calling thread's processor time (what rate counters divide by) says
  // nothing of it.
  std::chrono::duration<double> reading{0};
  long long rounds = 0;
  resetPeakRss();
  VideoReaderMemory memory;
  for (auto _ : state) {
    state.PauseTiming();
    auto reader = openCamera(state, camera, &memory);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < camera.frames; ++k) {
      reader->readFrame(backwards ? camera.frames - 1 - k : k, picture);
      benchmark::DoNotOptimize(picture.pixels.data());
    }
    reading += std::chrono::steady_clock::now() - start;
    ++rounds;
    state.PauseTiming();
    reader.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = camera.frames;
  state.counters["ms_per_frame"] =
      reading.count() * 1000.0 / static_cast<double>(std::max(1LL, rounds) * camera.frames);
  reportMemory(state, memory);
}

// A jump: a freshly opened reader (standing at frame 0) asked for a frame at random, the
// time until readFrame has stored it. Each round another frame. expected: the frame was
// given to expectJumpsTo (as the stations of the line are) and decoded beforehand, which
// is not timed.
void BM_CameraJump(benchmark::State& state, const Camera& camera, bool expected) {
  std::mt19937 random(77);
  std::uniform_int_distribution<int> frame(1, camera.frames - 1);
  Picture picture;
  double longest = 0;
  for (auto _ : state) {
    std::atomic<int> prepared = 0;
    auto reader = openCamera(state, camera, nullptr, &prepared);
    const int target = frame(random);
    if (expected) {
      reader->expectJumpsTo({target});
      while (prepared == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto start = std::chrono::steady_clock::now();
    reader->readFrame(target, picture);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    longest = std::max(longest, took.count());
    reader.reset();
  }
  state.counters["longest_ms"] = longest * 1000.0;
}

// A jump as the drawing side sees it: a freshly opened reader (standing at frame 0)
// peeked at a frame at random every 0.2 ms. Time: until the frame itself shows;
// first_near_ms: until a frame of the target's key-frame interval shows instead of
// frame 0 (the key frame, decoded first).
void BM_CameraJumpPeek(benchmark::State& state, const Camera& camera) {
  std::mt19937 random(77);
  std::uniform_int_distribution<int> frame(1, camera.frames - 1);
  Picture picture;
  double nearSum = 0;
  double longest = 0;
  int rounds = 0;
  for (auto _ : state) {
    auto reader = openCamera(state, camera);
    const int target = frame(random);
    const auto start = std::chrono::steady_clock::now();
    double nearAt = -1;
    for (;;) {
      const PeekedFrame peeked = reader->peekFrame(target, 0, picture);
      const std::chrono::duration<double> now = std::chrono::steady_clock::now() - start;
      if (nearAt < 0 && peeked.frame != 0)
        nearAt = now.count();
      if (peeked.exact) {
        state.SetIterationTime(now.count());
        longest = std::max(longest, now.count());
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    nearSum += nearAt < 0 ? 0 : nearAt;
    ++rounds;
    reader.reset();
  }
  state.counters["first_near_ms"] = nearSum / std::max(1, rounds) * 1000.0;
  state.counters["longest_ms"] = longest * 1000.0;
}

// A drive at 120 km/h along a recording made at 60 km/h: its frames run at 60 per
// second, twice as fast as recorded, forwards or backwards, and a 60 Hz display asks for
// the frame of each picture's time, one new frame every picture. The train stood at its
// starting frame for 2 s before (read once, then peeked at standing, not timed). peek: each picture
// takes what peekFrame has at once; else readFrame, as the driving window's present caller does,
// waiting for the frame. wait: how long the call took, per picture.
void BM_CameraDrive(benchmark::State& state, const Camera& camera, int direction, bool peek) {
  constexpr double kFramesPerSecond = 60.0;
  constexpr int kStandingPictures = 120;  // 2 s
  const auto picturePeriod = std::chrono::duration<double>(1.0 / 60.0);
  Picture picture;
  resetPeakRss();
  VideoReaderMemory memory;
  for (auto _ : state) {
    auto reader = openCamera(state, camera, &memory);
    const int start = direction > 0 ? 0 : camera.frames - 1;
    reader->readFrame(start, picture);
    // Standing there for a while, the picture asked for at the display's rate.
    const auto stood = std::chrono::steady_clock::now();
    for (int k = 1; k <= kStandingPictures; ++k) {
      std::this_thread::sleep_until(
          stood +
          std::chrono::duration_cast<std::chrono::steady_clock::duration>(k * picturePeriod));
      reader->peekFrame(start, 0, picture);
    }
    const int pictures = camera.frames - 1;
    std::vector<double> waits;
    waits.reserve(static_cast<std::size_t>(pictures));
    int exact = 0;
    long long framesOff = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (int k = 1; k <= pictures; ++k) {
      std::this_thread::sleep_until(
          begin +
          std::chrono::duration_cast<std::chrono::steady_clock::duration>(k * picturePeriod));
      const int index = start + direction * k;
      const auto asked = std::chrono::steady_clock::now();
      int shown = index;
      if (peek)
        shown = reader->peekFrame(index, direction * kFramesPerSecond, picture).frame;
      else
        reader->readFrame(index, picture);
      const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - asked;
      waits.push_back(waited.count());
      exact += shown == index ? 1 : 0;
      framesOff += std::llabs(static_cast<long long>(shown) - index);
    }
    const std::chrono::duration<double> total = std::chrono::steady_clock::now() - begin;
    state.SetIterationTime(total.count());
    std::sort(waits.begin(), waits.end());
    const auto at = [&waits](double share) {
      return waits[std::min(waits.size() - 1,
                            static_cast<std::size_t>(share * static_cast<double>(waits.size())))] *
             1000.0;
    };
    state.counters["wait_p50_ms"] = at(0.5);
    state.counters["wait_p99_ms"] = at(0.99);
    state.counters["wait_max_ms"] = waits.back() * 1000.0;
    state.counters["exact_pct"] = 100.0 * exact / pictures;
    state.counters["mean_frames_off"] = static_cast<double>(framesOff) / pictures;
    reader.reset();
  }
  reportMemory(state, memory);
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
}

void registerCameras() {
  for (const Camera& camera : kCameras) {
    const std::string& name = camera.file;
    const auto threads = [](benchmark::internal::Benchmark* b) {
      b->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
    };
    benchmark::RegisterBenchmark(("Camera/ffmpeg_decode/" + name).c_str(), BM_FfmpegCommand, name,
                                 false)
        ->ArgName("threads")
        ->Arg(1)
        ->Arg(0)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseManualTime();
    threads(benchmark::RegisterBenchmark(("Camera/forwards/" + name).c_str(), BM_CameraOrder,
                                         camera, false));
    threads(benchmark::RegisterBenchmark(("Camera/backwards/" + name).c_str(), BM_CameraOrder,
                                         camera, true));
    // 20 jumps, each timed by the benchmark itself.
    const auto jumps = [](benchmark::internal::Benchmark* b) {
      b->ArgName("threads")
          ->Arg(1)
          ->Arg(0)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(20)
          ->UseManualTime();
    };
    jumps(benchmark::RegisterBenchmark(("Camera/jump/" + name).c_str(), BM_CameraJump, camera,
                                       false));
    jumps(benchmark::RegisterBenchmark(("Camera/jump_expected/" + name).c_str(), BM_CameraJump,
                                       camera, true));
    jumps(benchmark::RegisterBenchmark(("Camera/jump_peek/" + name).c_str(), BM_CameraJumpPeek,
                                       camera));
    for (const int direction : {1, -1}) {
      for (const bool peek : {true, false}) {
        const std::string what =
            std::string(direction > 0 ? "forwards" : "backwards") + (peek ? "_peek" : "_read");
        benchmark::RegisterBenchmark(("Camera/drive_120kmh_" + what + "/" + name).c_str(),
                                     BM_CameraDrive, camera, direction, peek)
            ->ArgName("threads")
            ->Arg(0)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseManualTime();
      }
    }
  }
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
      "forwards); Reader: a freshly opened reader, default cache bound 256 MiB; same decoder "
      "threads in each");
  kestro::registerAll();
  kestro::registerCameras();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
