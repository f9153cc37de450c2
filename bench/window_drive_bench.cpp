// A drive of 60 s in real time in the driving window on the demo data that the demo
// tests write, on Qt's offscreen platform and OpenAL Soft's null output: the drive thread
// paced by the wall clock, every picture built and painted on the window thread. The
// figures are the ones the real-time drive is judged by: fast-step deadlines missed, the
// longest step and the longest picture.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "controls/key.h"
#include "shell/driving_window.h"
#include "shell/shell_environment.h"

namespace {

using kestro::DriveLock;
using kestro::DriveSession;

// Keys of the drive, ms from its start: forward, brake released notch by notch, the
// doors closed, then power notch by notch.
struct TimedKey {
  int ms;
  const char* key;
};
constexpr TimedKey kScript[] = {
    {1000, "f"}, {1200, ","}, {1300, ","}, {1400, ","},  {1500, ","},  {1600, ","},
    {1700, ","}, {1800, ","}, {1900, ","}, {2000, ","},  {7000, "d"},  {8000, "8"},
    {8200, "8"}, {8400, "8"}, {8600, "8"}, {8800, "8"},  {9000, "8"},  {9200, "8"},
    {9400, "8"}, {9600, "8"}, {9800, "8"}, {10000, "8"}, {10200, "8"}, {10400, "8"},
};

void BM_RealTimeDriveInTheWindow(benchmark::State& state) {
  constexpr int kDriveMs = 60000;
  for (auto _ : state) {
    const QTemporaryDir settings;
    kestro::ShellEnvironment environment;
    environment.baseDir = KESTRO_BENCH_DEMO_DIR;
    environment.settings =
        kestro::SettingsLocation::iniFile(settings.filePath(QStringLiteral("settings.ini")));
    auto window = kestro::DrivingWindow::open(environment,
                                              {"line_down_local.dat", "", "train_KZ500.dat"}, {});
    if (!window) {
      state.SkipWithError("the demo data could not be loaded");
      return;
    }
    window->show();
    QEventLoop loop;
    for (const TimedKey& timed : kScript) {
      QTimer::singleShot(timed.ms, &loop, [&environment, timed] {
        const kestro::Key key = *kestro::keyFromName(timed.key);
        environment.driveLink.withDrive([&](DriveSession& session, const DriveLock& lock) {
          session.keyDown(lock, key);
          session.keyUp(lock, key);
        });
      });
    }
    QTimer::singleShot(kDriveMs, &loop, &QEventLoop::quit);
    loop.exec();
    const kestro::DriveTimings timings = window->timings();
    state.counters["steps"] = static_cast<double>(timings.stepsRun);
    state.counters["missed_deadlines"] = static_cast<double>(timings.missedDeadlines);
    state.counters["longest_step_ms"] = static_cast<double>(timings.longestStepUs) / 1000.0;
    state.counters["pictures"] = static_cast<double>(timings.paints);
    state.counters["longest_picture_ms"] = static_cast<double>(timings.longestPaintUs) / 1000.0;
    // 0 as every thread, 1 a raised nice value, 2 real-time scheduling.
    state.counters["drive_thread_priority"] = static_cast<double>(timings.driveThreadPriority);
    window->close();
  }
}
BENCHMARK(BM_RealTimeDriveInTheWindow)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  char program[] = "kestro-window-bench";
  char option[] = "-platform";
  char platform[] = "offscreen";
  char* arguments[] = {program, option, platform, nullptr};
  int count = 3;
  QApplication application(count, arguments);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
