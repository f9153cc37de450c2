#pragma once

#include <filesystem>

#include "platform/picture.h"

namespace kestro {

// Reads single frames of a video file (an AVI holding one video stream and perhaps one
// audio stream, which is not used). Frames are numbered from 0 in the order they are
// shown; the number of frames is that of the file's index, or of the whole frames the
// file holds when the index is missing or the end is damaged.
class VideoReader {
 public:
  virtual ~VideoReader() = default;

  // Closes any open file, then opens the first video stream of the file and prepares its
  // decoder. True when the video stream opened.
  virtual bool open(const std::filesystem::path& file) = 0;
  // Frames of the open video stream; -1 when none is open.
  virtual int frameCount() const = 0;
  // Stores frame index, scaled to the reader's picture size, into picture (every pixel
  // opaque) and returns true. An index outside 0..frameCount()-1, or a frame the file
  // cannot deliver (failed seek, early end of the data), stores again the frame stored
  // last (after open, the first frame), so the picture on screen stays; the reader never
  // wraps round to the start. False, with picture untouched, when no stream is open or
  // nothing could be decoded.
  virtual bool readFrame(int index, Picture& picture) = 0;
  // Releases the stream; readFrame then returns false until the next open.
  virtual void close() = 0;
};

}  // namespace kestro
