#pragma once

#include <string>

#include "platform/picture.h"

namespace kestro {

// Where the painter takes the forward-view picture from, so that it never opens or
// decodes a file itself: the window hands it the frame bitmap of the drive's video, the
// headless screenshot a reader it waits on.
class VideoFrameSource {
 public:
  virtual ~VideoFrameSource() = default;

  // The picture of frame `frame` of the movie (an empty name is the main video of the
  // line), every pixel opaque; nullptr when it is not at hand, and the painter then shows
  // the frame it painted last (black before the first). The picture must stay as it is
  // until the painting call that asked for it returns.
  virtual const Picture* videoFrame(const std::string& movieName, int frame) = 0;
};

}  // namespace kestro
