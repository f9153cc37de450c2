#include <algorithm>
#include <string>

#include "demo_data.h"
#include "platform/ffmpeg/avi_writer.h"
#include "video_render.h"

namespace kestro::demo {

namespace {

// Every video of the demo is the size of the view, at the demo's frame rate.
AviWriter::Options viewVideoOptions() {
  AviWriter::Options options;
  options.width = kViewWidth;
  options.height = kViewHeight;
  options.framesPerSecond = kVideoFramesPerSecond;
  return options;
}

}  // namespace

void writeLineVideo(const OutputFolder& out, const RecordedLine& line) {
  const auto path = out.pathOf(std::string(kVideoFolder) + line.videoName + ".avi");
  std::filesystem::create_directories(path.parent_path());
  AviWriter writer(path, viewVideoOptions());
  ViewRenderer renderer(line.layout, kViewWidth, kViewHeight);
  for (int frame = 0; frame < line.run.frameCount; ++frame)
    writer.writeFrame(renderer.render(line.run.cameraMetres(frame), frame));
  writer.finish();
}

void writePassingMovie(const OutputFolder& out, const RecordedLine& line) {
  const auto path = out.pathOf(std::string(kVideoFolder) + kPassingMovie + ".avi");
  AviWriter writer(path, viewVideoOptions());
  ViewRenderer renderer(line.layout, kViewWidth, kViewHeight);
  const double stop = line.layout.stations[kPassingStation].stop;
  // The train runs through at about 70 km/h, from 250 m ahead to beyond the camera.
  const double perFrame = 70.0 / 3.6 / kVideoFramesPerSecond;
  const int stopFrame = line.run.positionAt(stop) / 2;
  for (int frame = 0; frame < kPassingMovieFrames; ++frame) {
    const int beforePass = kPassingMovieFrames / 6;
    renderer.placeOncomingTrain(stop + 250 - perFrame * std::max(0, frame - beforePass));
    writer.writeFrame(renderer.render(stop, stopFrame));
  }
  writer.finish();
}

PrecedingTrainPlan precedingTrainPlan(const LineLayout& layout) {
  // The last block signal on the open line before the third station.
  const double before = layout.stations[2].stop - kPlatformBefore;
  PrecedingTrainPlan plan;
  for (const double s : layout.signals)
    if (s < before && s > layout.stations[1].stop + 100)
      plan.holdSignal = s;
  // In sight of the signal, and far enough beyond it that a train which runs past the
  // signal at line speed is braked by its ATS to a stand behind it.
  plan.front = plan.holdSignal + 280;
  plan.rear = plan.front - kPrecedingTrainLength;
  plan.movieFrom = plan.rear - kViewRange - 10;
  plan.movieTo = plan.holdSignal + 5;
  return plan;
}

std::string precedingMovieName(Direction direction) {
  return direction == Direction::Down ? "aoba_down_pre" : "aoba_up_pre";
}

int precedingMovieFrom(const RecordedLine& line) {
  return line.run.positionAt(precedingTrainPlan(line.layout).movieFrom) / 2 * 2;
}

int precedingMovieTo(const RecordedLine& line) {
  return line.run.positionAt(precedingTrainPlan(line.layout).movieTo) / 2 * 2;
}

void writePrecedingMovie(const OutputFolder& out, const RecordedLine& line) {
  const auto path =
      out.pathOf(std::string(kVideoFolder) + precedingMovieName(line.layout.direction) + ".avi");
  AviWriter writer(path, viewVideoOptions());
  ViewRenderer renderer(line.layout, kViewWidth, kViewHeight);
  const PrecedingTrainPlan plan = precedingTrainPlan(line.layout);
  renderer.placePrecedingTrain(plan.rear);
  renderer.holdSignal(plan.holdSignal);
  const int first = precedingMovieFrom(line) / 2;
  // A few frames beyond the end, for the step in which the line file's switch returns.
  const int last = std::min(line.run.frameCount - 1, precedingMovieTo(line) / 2 + 4);
  for (int frame = first; frame <= last; ++frame)
    writer.writeFrame(renderer.render(line.run.cameraMetres(frame), frame));
  writer.finish();
}

void writeOpeningMovie(const OutputFolder& out, const RecordedLine& line) {
  const auto path = out.pathOf("move\\opening.avi");
  std::filesystem::create_directories(path.parent_path());
  AviWriter::Options options;
  options.width = 640;
  options.height = 360;
  options.framesPerSecond = kVideoFramesPerSecond;
  AviWriter writer(path, options);
  ViewRenderer renderer(line.layout, options.width, options.height);
  // Five seconds running into the first station with the title over the view.
  const int frames = 5 * kVideoFramesPerSecond;
  const int first = std::max(0, line.run.positionAt(line.layout.stations[1].stop - 400) / 2);
  Raster picture(options.width, options.height, 0);
  std::vector<std::uint8_t> rgb;
  for (int k = 0; k < frames; ++k) {
    const int frame = std::min(first + 2 * k, line.run.frameCount - 1);
    rgb = renderer.render(line.run.cameraMetres(frame), frame);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
      picture.pixels[i] = static_cast<std::uint32_t>(rgb[3 * i]) << 16 |
                          static_cast<std::uint32_t>(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    picture.text(40, 40, "KESTRO", 8, 0xFFFFFF);
    picture.text(44, 110, "AOBA LINE", 3, 0xFFFFFF);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
      rgb[3 * i] = static_cast<std::uint8_t>(picture.pixels[i] >> 16);
      rgb[3 * i + 1] = static_cast<std::uint8_t>(picture.pixels[i] >> 8);
      rgb[3 * i + 2] = static_cast<std::uint8_t>(picture.pixels[i]);
    }
    writer.writeFrame(rgb);
  }
  writer.finish();
}

}  // namespace kestro::demo
