// The renderer on the demo data: one picture of the driving window (the KZ500 on the
// local line at speed, its forward-view frame decoded beforehand) painted at the window's
// 1260 x 850 and stretched, proportions kept, onto a 2560 x 1440 screen. The demo data
// must be written first: cmake --build <build> --target demo_data.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <memory>
#include <sstream>
#include <variant>

#include "drive/drive_script.h"
#include "drive/drive_snapshot.h"
#include "drive/drive_start.h"
#include "drive/virtual_clock.h"
#include "platform/ffmpeg/ffmpeg_video_reader.h"
#include "render/scene_painter.h"
#include "view/scene_builder.h"

namespace kestro {
namespace {

// What the window does for each picture: the snapshot under the drive's lock, then the
// scene built without it.
Scene benchScene(Drive& drive) {
  SceneSnapshot snapshot;
  {
    const DriveLock lock = drive.session().lock();
    snapshot = takeSnapshot(drive.session(), lock, drive.loaded().panelSprites.get());
  }
  return buildScene(snapshot);
}

// The frame decoded once: decoding is the reader's cost, measured in its own bench.
class DecodedFrame : public VideoFrameSource {
 public:
  const Picture* videoFrame(const std::string&, int) override {
    return picture.pixels.empty() ? nullptr : &picture;
  }
  Picture picture;
};

struct DemoDrive {
  std::unique_ptr<Drive> drive;
  DecodedFrame frame;
  std::string problem;  // why there is no drive
};

DemoDrive& demoDrive() {
  static DemoDrive demo = [] {
    DemoDrive d;
    const std::filesystem::path base = KESTRO_DEMO_DATA_DIR;
    if (!std::filesystem::exists(base / "train_KZ500.dat")) {
      d.problem = "no demo data in " + base.string() + ": build the demo_data target first";
      return d;
    }
    DriveStartOptions options;
    options.files =
        DriveFiles{base, (base / "").string(), "train_KZ500.dat", "line_down_local.dat"};
    options.makeVideoReader = [](const DisplayTexts& texts) {
      return makeFfmpegVideoReader({.width = texts.viewWidth, .height = texts.viewHeight});
    };
    d.drive = startDrive(std::move(options));
    // Doors closed, brake released, full power: about 75 km/h after 60 s.
    std::istringstream script(
        "1000 f\n1200 ,\n1300 ,\n1400 ,\n1500 ,\n1600 ,\n1700 ,\n1800 ,\n1900 ,\n2000 ,\n"
        "7000 d\n8000 8\n8200 8\n8400 8\n8600 8\n8800 8\n9000 8\n");
    {
      const DriveLock lock = d.drive->session().lock();
      VirtualClock clock(d.drive->session());
      ScriptPlayer player(d.drive->session(), clock, readDriveScript(script));
      player.runUntil(lock, 60000);
    }
    auto reader = makeFfmpegVideoReader(
        {.width = d.drive->loaded().texts.viewWidth, .height = d.drive->loaded().texts.viewHeight});
    const LoadedDrive& loaded = d.drive->loaded();
    const Scene scene = benchScene(*d.drive);
    const SceneVideo* video =
        scene.items.empty() ? nullptr : std::get_if<SceneVideo>(&scene.items.front());
    if (loaded.line && loaded.video && video && video->frame >= 0 &&
        reader->open(loaded.video->fileOf(loaded.line->videoName)))
      reader->readFrame(video->frame, d.frame.picture);
    return d;
  }();
  return demo;
}

void paintWindow(benchmark::State& state, int width, int height) {
  DemoDrive& demo = demoDrive();
  if (!demo.drive) {
    state.SkipWithError(demo.problem.c_str());
    return;
  }
  ScenePainter painter(&demo.frame);
  QImage image(width, height, QImage::Format_RGB32);
  const Scene first = benchScene(*demo.drive);
  const QRectF target = fittedRect(QSizeF(first.width, first.height), QSizeF(width, height));
  for (auto _ : state) {
    const Scene scene = benchScene(*demo.drive);
    QPainter qp(&image);
    if (width == scene.width && height == scene.height)
      painter.paint(qp, scene);
    else
      painter.paint(qp, scene, target);
    qp.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["items"] = static_cast<double>(first.items.size());
  state.counters["videoPixels"] = static_cast<double>(demo.frame.picture.pixels.size());
}

// The snapshot (under the lock) and the scene built from it.
void BM_BuildScene(benchmark::State& state) {
  DemoDrive& demo = demoDrive();
  if (!demo.drive) {
    state.SkipWithError(demo.problem.c_str());
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(benchScene(*demo.drive));
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMicrosecond);

// Building the scene and painting the window's client area.
void BM_BuildAndPaintWindow1260x850(benchmark::State& state) {
  paintWindow(state, 1260, 850);
}
BENCHMARK(BM_BuildAndPaintWindow1260x850)->Unit(benchmark::kMillisecond);

// The same stretched onto a 2560 x 1440 screen, pictures scaled smoothly.
void BM_BuildAndPaintScaled2560x1440(benchmark::State& state) {
  paintWindow(state, 2560, 1440);
}
BENCHMARK(BM_BuildAndPaintScaled2560x1440)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestro

int main(int argc, char** argv) {
  char program[] = "kestro-render-bench";
  char option[] = "-platform";
  char platform[] = "offscreen";
  char* arguments[] = {program, option, platform, nullptr};
  int count = 3;
  QGuiApplication application(count, arguments);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
