#pragma once

#include <filesystem>
#include <vector>

#include "platform/picture.h"

namespace kestro {

// What peekFrame stored.
struct PeekedFrame {
  bool delivered = false;  // the picture holds a frame (false: as readFrame's false)
  // The frame delivered: the one asked for when exact (a frame without a picture of its
  // own showing the frame before it), else the stand-in's number; for an index outside
  // the video the frame stored last.
  int frame = -1;
  // The picture is the one readFrame(index) would store; otherwise it is a stand-in,
  // the nearest frame at hand, and the right one follows on a later call.
  bool exact = false;
};

// Reads single frames of a video file (one video stream and perhaps audio streams, which
// are not used; AVI, MP4, MKV and any container FFmpeg reads with a frame-exact index).
// Frames are numbered from 0 in the order they are shown, one number per frame the file
// holds whatever its timestamps (a variable frame-rate file is read at its frames in
// order); the number of frames is that of the container (its index, or the whole frames
// the file holds when the index is missing or the end is damaged). A frame without a
// picture of its own (dropped, damaged, or after a damaged key frame up to the next one)
// shows the nearest frame before it that has one.
//
// Threads: one thread at a time calls the operations below (the drawing side). Behind
// them the reader decodes on a thread of its own, towards the frame asked for last and
// on ahead of it in the direction of travel, into a bounded cache of frames at the size
// they are delivered. close() (and destruction) ends that thread before returning.
class VideoReader {
 public:
  virtual ~VideoReader() = default;

  // Closes any open file, then opens the first video stream of the file and prepares its
  // decoder (the first frame is decoded here). True when the video stream opened.
  virtual bool open(const std::filesystem::path& file) = 0;
  // Frames of the open video stream; -1 when none is open.
  virtual int frameCount() const = 0;
  // Stores frame index, scaled to the reader's picture size, into picture (every pixel
  // opaque) and returns true, decoding it first if it is not at hand (this may wait). An
  // index outside 0..frameCount()-1, or a frame the file cannot deliver (failed seek,
  // early end of the data), stores again the frame stored last (after open, the first
  // frame), so the picture on screen stays; the reader never wraps round to the start.
  // False, with picture untouched, when no stream is open or nothing could be decoded.
  virtual bool readFrame(int index, Picture& picture) = 0;
  // Never waits for a decode. Stores frame index when it is at hand (exact); otherwise
  // the frame at hand nearest to index when that is nearer than the one stored last, else
  // again the one stored last, and the reader's thread decodes towards index. An index
  // outside the video stores the frame stored last, exactly as readFrame does.
  // framesPerSecond: how fast the frames asked for run, in frames of the video per
  // second, negative when they run backwards, 0 when standing; the reader decodes ahead
  // in that direction, as far as the speed needs and its cache holds. Nothing delivered
  // when no stream is open.
  // The default, for readers without a thread of their own (test stand-ins), is
  // readFrame's answer, which may wait.
  virtual PeekedFrame peekFrame(int index, double framesPerSecond, Picture& picture) {
    (void)framesPerSecond;
    const bool delivered = readFrame(index, picture);
    return {delivered, delivered ? index : -1, delivered};
  }
  // Frames that may be asked for out of the blue, in that order of importance (a station
  // jump, a saved state): a reader may decode them beforehand with the processors it
  // would leave idle, so that such a jump shows its frame at once. Replaces the frames
  // given before for the open file. Readers without a thread of their own ignore it.
  virtual void expectJumpsTo(std::vector<int> frames) { (void)frames; }
  // Ends decoding and releases the stream; readFrame then returns false until the next
  // open.
  virtual void close() = 0;
};

}  // namespace kestro
