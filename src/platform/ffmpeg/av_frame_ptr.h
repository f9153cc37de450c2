#pragma once

#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

namespace kestro {

struct AvFrameDeleter {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
// A reference to decoded picture data; the data is shared with the decoder's other
// references and freed with the last of them.
using AvFramePtr = std::unique_ptr<AVFrame, AvFrameDeleter>;

}  // namespace kestro
