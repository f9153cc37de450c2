#pragma once

#include <memory>

#include "platform/picture.h"
#include "render/video_frame_source.h"
#include "view/scene.h"

namespace kestro {

// Scenes painted into pictures without a window, for the headless screenshots; the header
// keeps Qt out of its users. Where the process has no Qt application yet, the first
// OffscreenPainter starts one on Qt's offscreen platform (fonts need it) and keeps it
// for its own life. One per thread, on the thread that made it.
class OffscreenPainter {
 public:
  // video may be null: the video area stays black.
  explicit OffscreenPainter(VideoFrameSource* video = nullptr);
  ~OffscreenPainter();
  OffscreenPainter(const OffscreenPainter&) = delete;
  OffscreenPainter& operator=(const OffscreenPainter&) = delete;

  // The scene painted into a picture of width x height, stretched to fill it; the scene's
  // own size when either is 0 or below. Every pixel opaque.
  Picture paint(const Scene& scene, int width = 0, int height = 0);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kestro
