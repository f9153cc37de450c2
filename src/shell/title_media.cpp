/*
 * Plays one movie and one sound at a time for the title screen. playMovie opens a reader, shows
 * frame 0 and starts a repeating timer; each tick draws the next frame into the label until the
 * frame count is reached. The reader stays held after that, until closeMovie.
 */
#include "shell/title_media.h"

#include <QLabel>
#include <QPixmap>

#include "platform/ffmpeg/ffmpeg_video_reader.h"
#include "platform/openal/openal_device.h"
#include "platform/wave_file.h"
#include "render/picture_images.h"

namespace kestro {
namespace {

constexpr int kMovieFrameMs = 33;

}  // namespace

TitleMedia::TitleMedia(QLabel* screen) : screen_(screen) {
  frames_.setTimerType(Qt::PreciseTimer);
  frames_.setInterval(kMovieFrameMs);
  connect(&frames_, &QTimer::timeout, this, &TitleMedia::showNextFrame);
}

// Defined here because the unique_ptr members need the complete VideoReader and OpenAlDevice types
// to delete them.
TitleMedia::~TitleMedia() = default;

bool TitleMedia::playMovie(const std::filesystem::path& file) {
  // Closed first, so a failed open leaves no earlier movie held.
  closeMovie();
  // The label's size is read here, so its geometry must be set before playMovie.
  std::unique_ptr<VideoReader> reader =
      makeFfmpegVideoReader({.width = screen_->width(), .height = screen_->height()});
  if (!reader->open(file) || reader->frameCount() <= 0)
    return false;
  reader_ = std::move(reader);
  nextFrame_ = 0;
  showNextFrame();
  frames_.start();
  return true;
}

void TitleMedia::closeMovie() {
  frames_.stop();
  if (reader_)
    reader_->close();
  reader_.reset();
}

void TitleMedia::showNextFrame() {
  // The last frame stays on the screen once the movie has played.
  if (!reader_ || nextFrame_ >= reader_->frameCount()) {
    frames_.stop();
    return;
  }
  // The index advances even when a read fails, so a bad frame is passed over.
  if (reader_->readFrame(nextFrame_++, frame_))
    screen_->setPixmap(QPixmap::fromImage(wrapOpaquePicture(frame_)));
}

void TitleMedia::playSound(const std::filesystem::path& file) {
  if (!sound_)
    sound_ = OpenAlDevice::openPlayback(1);
  if (!sound_->ready())
    return;
  try {
    const WaveReadResult read = readWaveFile(file);
    if (!read.wave)
      return;
    sound_->setSamples(0, &*read.wave);
    sound_->play(0, false);
  } catch (const std::exception&) {
    // A title sound that cannot be read (a folder in its place) stays silent.
  }
}

void TitleMedia::stopSound() {
  if (sound_)
    sound_->stop(0);
}

}  // namespace kestro
