#include "screenshots.h"

#include <algorithm>
#include <charconv>
#include <iostream>

#include "data/rounding.h"
#include "drive/drive_snapshot.h"
#include "platform/ffmpeg/ffmpeg_video_reader.h"
#include "platform/png_file.h"
#include "render/offscreen_painting.h"
#include "render/scene_fonts.h"
#include "render/video_frame_source.h"
#include "view/forward_video.h"
#include "view/scene_builder.h"
#include "view/status_texts.h"

namespace kestro::tool {
namespace {

// The frames of the line's videos, each read when it is asked for. A file that does not
// open is tried once; its frames are then not at hand and the painter keeps the last.
class ToolVideoFrames : public VideoFrameSource {
 public:
  ToolVideoFrames(const LoadedDrive& loaded, const DriveFiles& files) {
    if (!loaded.line)
      return;
    video_.emplace(
        makeFfmpegVideoReader({.width = loaded.texts.viewWidth, .height = loaded.texts.viewHeight}),
        files.baseDir, loaded.texts.dataPath, loaded.line->videoName);
  }

  const Picture* videoFrame(const std::string& movieName, int frame) override {
    if (!video_)
      return nullptr;
    if (!tried_ || movieName != movie_) {
      tried_ = true;
      movie_ = movieName;
      open_ = movieName.empty() ? video_->openMain() : video_->openMovie(movieName);
    }
    if (!open_ || !video_->readFrame(frame))
      return nullptr;
    return &video_->frameBitmap();
  }

 private:
  std::optional<ForwardVideo> video_;
  bool tried_ = false;
  bool open_ = false;
  std::string movie_;
};

}  // namespace

std::optional<ScreenshotRequest> parseScreenshot(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
    return std::nullopt;
  std::int64_t ms = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + colon, ms);
  if (error != std::errc() || end != text.data() + colon || ms < 0)
    return std::nullopt;
  return ScreenshotRequest{ms, text.substr(colon + 1)};
}

struct Screenshots::Impl {
  Impl(std::vector<ScreenshotRequest> r, const LoadedDrive& l, const DriveFiles& files, bool t)
      : requests(std::move(r)), loaded(l), textMode(t), frames(l, files), painter(&frames) {
    std::stable_sort(
        requests.begin(), requests.end(),
        [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.ms < b.ms; });
  }

  std::vector<ScreenshotRequest> requests;  // ascending time; the next due first
  std::size_t taken = 0;
  const LoadedDrive& loaded;
  bool textMode;
  ToolVideoFrames frames;
  OffscreenPainter painter;
};

Screenshots::Screenshots(std::vector<ScreenshotRequest> requests, const LoadedDrive& loaded,
                         const DriveFiles& files, bool textMode)
    : impl_(std::make_unique<Impl>(std::move(requests), loaded, files, textMode)) {}

Screenshots::~Screenshots() = default;

bool Screenshots::afterTick(std::int64_t ms, const DriveSession& session, const DriveLock& lock) {
  Impl& d = *impl_;
  if (d.taken == d.requests.size() || d.requests[d.taken].ms > ms)
    return true;
  SceneSnapshot snapshot = takeSnapshot(session, lock, d.loaded.panelSprites.get());
  snapshot.view.textMode = d.textMode;
  // The window draws at every idle call, so the advice line it shows was drawn before with
  // the text it has now: centred by that width, as the window's next picture would be.
  if (std::optional<SceneText> advice = adviceLineText(snapshot, snapshot.view.panelSurfaceTop))
    snapshot.view.adviceLineWidth = static_cast<int>(roundEven(sceneTextWidth(*advice)));
  const Picture picture = d.painter.paint(buildScene(snapshot));
  bool written = true;
  for (; d.taken < d.requests.size() && d.requests[d.taken].ms <= ms; ++d.taken) {
    if (!savePng(picture, d.requests[d.taken].file)) {
      std::cerr << "kestro-tool drive: cannot write " << d.requests[d.taken].file << "\n";
      written = false;
    }
  }
  return written;
}

std::vector<ScreenshotRequest> Screenshots::pending() const {
  return {impl_->requests.begin() + static_cast<std::ptrdiff_t>(impl_->taken),
          impl_->requests.end()};
}

}  // namespace kestro::tool
