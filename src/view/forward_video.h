#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/picture.h"
#include "platform/video_reader.h"

namespace kestro {

// The frame of the main video (or of a switch movie) that a counter in position units
// (videoFrame, switchFrame) shows: roundHalfAway(counter / 2).
int frameOfCounter(int counter);

// The video files of one drive: the main video and the switch movies of the line, all
// named as dataPath + stem + ".avi" against the program's folder, one of them open at a
// time, and the frame bitmap that holds the frame read last. Used by the drawing side
// only, outside the drive's mutex: the drive state says which file and frame are due.
class ForwardVideo {
 public:
  ForwardVideo(std::unique_ptr<VideoReader> reader, std::filesystem::path baseDir,
               std::string dataPath, std::string mainVideoName);

  // The file of a video stem, as the line and settings name it (Windows separators, any
  // letter case).
  std::filesystem::path fileOf(std::string_view stem) const;
  // "映像ファイルを開けません" followed by dataPath, the stem and ".avi".
  std::string openFailureMessage(std::string_view stem) const;

  // Each opens after closing whatever was open; false when the file cannot be opened
  // (then nothing is open).
  bool openMain();
  bool openMovie(std::string_view movieName);
  void close();

  // Frames of the open file; -1 when none is open.
  int frameCount() const;
  // Reads frame index of the open file into the frame bitmap; false (the bitmap as it
  // was) when nothing is open.
  bool readFrame(int index);
  // As readFrame but never waiting for a decode: the frame at hand nearest to index, the
  // reader decoding on towards it (see VideoReader::peekFrame). framesPerSecond: how fast
  // the frames asked for run, negative backwards.
  PeekedFrame peekFrame(int index, double framesPerSecond);
  // Positions (position units) the train may be put at out of the blue: their frames of
  // the main video are decoded beforehand while the main video is open, and again each
  // time it is opened.
  void expectJumpsTo(const std::vector<int>& positions);
  const Picture& frameBitmap() const { return frameBitmap_; }
  const std::string& mainVideoName() const { return mainVideoName_; }

 private:
  bool openStem(std::string_view stem);

  std::unique_ptr<VideoReader> reader_;
  std::filesystem::path baseDir_;
  std::string dataPath_;
  std::string mainVideoName_;
  Picture frameBitmap_;
  std::vector<int> jumpFrames_;
  bool mainOpen_ = false;
};

}  // namespace kestro
