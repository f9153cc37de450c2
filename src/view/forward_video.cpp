/*
 * Keeps one reader on either the main video or a switch movie and reads its frames into a single
 * bitmap. Jump positions belong to the main video alone, so mainOpen_ records whether the open
 * file is that one, and the list is kept to be handed over at the next openMain. A null reader
 * makes opening and reading fail quietly.
 */
#include "view/forward_video.h"

#include "data/rounding.h"
#include "platform/file_path.h"

namespace kestro {

int frameOfCounter(int counter) {
  // Divided as long double because integer division would lose the half: counter 5 gives 2.5 and
  // so frame 3, as does counter 6.
  return static_cast<int>(roundHalfAway(static_cast<long double>(counter) / 2));
}

ForwardVideo::ForwardVideo(std::unique_ptr<VideoReader> reader, std::filesystem::path baseDir,
                           std::string dataPath, std::string mainVideoName)
    : reader_(std::move(reader)),
      baseDir_(std::move(baseDir)),
      dataPath_(std::move(dataPath)),
      mainVideoName_(std::move(mainVideoName)) {}

std::filesystem::path ForwardVideo::fileOf(std::string_view stem) const {
  const std::string name = dataPath_ + std::string(stem) + ".avi";
  if (auto found = resolveDataPath(baseDir_, name))
    return *found;
  // Not found: the name as written, which then fails to open.
  std::filesystem::path path(name);
  // Relative names are put under baseDir_, so the working directory plays no part.
  return path.is_absolute() ? path : baseDir_ / path;
}

std::string ForwardVideo::openFailureMessage(std::string_view stem) const {
  return "映像ファイルを開けません" + dataPath_ + std::string(stem) + ".avi";
}

bool ForwardVideo::openStem(std::string_view stem) {
  if (!reader_)
    return false;
  return reader_->open(fileOf(stem));
}

bool ForwardVideo::openMain() {
  mainOpen_ = openStem(mainVideoName_);
  if (mainOpen_ && !jumpFrames_.empty())
    reader_->expectJumpsTo(jumpFrames_);
  return mainOpen_;
}

bool ForwardVideo::openMovie(std::string_view movieName) {
  // Cleared before opening, so that expectJumpsTo does not pass main video frames to a reader that
  // holds a movie.
  mainOpen_ = false;
  return openStem(movieName);
}

void ForwardVideo::close() {
  mainOpen_ = false;
  if (reader_)
    reader_->close();
}

void ForwardVideo::expectJumpsTo(const std::vector<int>& positions) {
  jumpFrames_.clear();
  for (const int position : positions)
    jumpFrames_.push_back(frameOfCounter(position));
  if (mainOpen_ && reader_)
    reader_->expectJumpsTo(jumpFrames_);
}

int ForwardVideo::frameCount() const {
  return reader_ ? reader_->frameCount() : -1;
}

bool ForwardVideo::readFrame(int index) {
  return reader_ && reader_->readFrame(index, frameBitmap_);
}

PeekedFrame ForwardVideo::peekFrame(int index, double framesPerSecond) {
  if (!reader_)
    return {};
  return reader_->peekFrame(index, framesPerSecond, frameBitmap_);
}

}  // namespace kestro
