#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drive/drive_loader.h"
#include "drive/drive_session.h"

namespace kestro::tool {

// One --screenshot MS:FILE.png: the window's client area as it stands right after the
// first tick at or after MS ms of drive time.
struct ScreenshotRequest {
  std::int64_t ms = 0;
  std::string file;
};

// "MS:FILE": a whole number of milliseconds, a colon and a file name; nothing when the
// text is not of that form.
std::optional<ScreenshotRequest> parseScreenshot(const std::string& text);

// Takes the screenshots of one drive. The forward view is read by a video reader of its
// own, synchronously (the tool may wait for a frame, the window never does), so the
// drive's own reader and frame bitmap are left as the drive has them.
class Screenshots {
 public:
  // textMode: the texts in labels beside the drawing area (true) or over the video.
  Screenshots(std::vector<ScreenshotRequest> requests, const LoadedDrive& loaded,
              const DriveFiles& files, bool textMode);
  ~Screenshots();
  Screenshots(const Screenshots&) = delete;
  Screenshots& operator=(const Screenshots&) = delete;

  // After the tick at ms, with the drive's lock held: paints the client area and writes every
  // screenshot due. False, with the reason on standard error, when a file cannot be written.
  bool afterTick(std::int64_t ms, const DriveSession& session, const DriveLock& lock);
  // The screenshots not taken yet (the drive ended before their time).
  std::vector<ScreenshotRequest> pending() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kestro::tool
