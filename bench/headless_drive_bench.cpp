// A one-hour headless drive on the demo data, as kestro-tool drive runs it without --wav:
// the drive started as the program starts it (data files, sounds on a device that mixes
// nothing, the main video opened), then an hour of steps on the virtual clock with the
// golden drives' key script. The demo data is the folder the demo tests write (ctest -R
// demo_data_generate), or the one KESTRO_DEMO_DATA names.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drive/drive_script.h"
#include "drive/drive_start.h"
#include "drive/virtual_clock.h"
#include "platform/ffmpeg/ffmpeg_video_reader.h"
#include "platform/sound_channels.h"
#include "sound/silent_sound_device.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kOneHourMs = 3600 * 1000;

fs::path demoData() {
  const char* folder = std::getenv("KESTRO_DEMO_DATA");
  return folder && *folder ? fs::path(folder) : fs::path(KESTRO_BENCH_DEMO_DIR);
}

void oneHourDrive(benchmark::State& bench, const char* vehicle, const char* line) {
  const fs::path base = demoData();
  if (!fs::exists(base / vehicle)) {
    bench.SkipWithError(("no demo data in " + base.string()).c_str());
    return;
  }
  std::ifstream scriptFile(KESTRO_BENCH_SCRIPT);
  const std::vector<kestro::ScriptEvent> script = kestro::readDriveScript(scriptFile);
  std::int64_t steps = 0;
  for (auto _ : bench) {
    kestro::DriveStartOptions options;
    options.files = kestro::DriveFiles{base, (base / "").string(), vehicle, line};
    options.makeVideoReader = [](const kestro::DisplayTexts& texts) {
      return kestro::makeFfmpegVideoReader({.width = texts.viewWidth, .height = texts.viewHeight});
    };
    options.soundDevice =
        std::make_unique<kestro::SilentSoundDevice>(kestro::SoundChannels::kChannelCount);
    const std::unique_ptr<kestro::Drive> drive = kestro::startDrive(std::move(options));
    const kestro::DriveLock lock = drive->session().lock();
    kestro::VirtualClock clock(drive->session());
    kestro::ScriptPlayer player(drive->session(), clock, script);
    player.runUntil(lock, kOneHourMs);
    steps += clock.schedule().fastSteps() + clock.schedule().ticks();
    benchmark::DoNotOptimize(drive->session().state(lock).position);
  }
  bench.counters["steps"] =
      benchmark::Counter(static_cast<double>(steps) / static_cast<double>(bench.iterations()));
}

BENCHMARK_CAPTURE(oneHourDrive, electric_KZ500, "train_KZ500.dat", "line_down_local.dat")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(oneHourDrive, diesel_KZ401, "train_KZ401.dat", "line_down_tr_A.dat")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
