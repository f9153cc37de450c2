#pragma once

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "platform/picture.h"

class QLabel;

namespace kestro {

class OpenAlDevice;
class VideoReader;

// The title screen's media player: the opening movie, drawn frame by frame into a label
// at 30 frames per second by the FFmpeg reader the drive uses (no media framework is
// needed), and the title sounds on a sound output of their own. Without a sound device
// the sounds are silent.
class TitleMedia : public QObject {
  Q_OBJECT

 public:
  explicit TitleMedia(QLabel* screen);
  ~TitleMedia() override;

  // Opens the movie and plays it from its first frame on the screen; false (nothing
  // held) when it cannot be opened.
  bool playMovie(const std::filesystem::path& file);
  // The player holds a movie (open, whether or not it still plays).
  bool holdsMovie() const { return reader_ != nullptr; }
  bool playing() const { return frames_.isActive(); }
  // Stops and closes the movie.
  void closeMovie();
  // Plays a WAV file once from its start, replacing the sound playing; a file that cannot
  // be read plays nothing.
  void playSound(const std::filesystem::path& file);
  void stopSound();

 private:
  void showNextFrame();

  QLabel* screen_;
  std::unique_ptr<VideoReader> reader_;
  Picture frame_;
  int nextFrame_ = 0;
  QTimer frames_;
  std::unique_ptr<OpenAlDevice> sound_;
};

}  // namespace kestro
