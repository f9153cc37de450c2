#pragma once

#include <string>
#include <vector>

#include "line_layout.h"
#include "output_folder.h"
#include "recording_run.h"

namespace kestro::demo {

// Display geometry of the settings file: the video fills the top of the 800-pixel
// drawing area, the cab panel the 150 pixels below it.
constexpr int kViewWidth = 800;
constexpr int kViewHeight = 450;
constexpr int kPanelHeight = 150;
// Folder of the videos, as "[Path]" names it.
constexpr const char* kVideoFolder = "movie\\";

// "lumeris.dat", "mascon.dat", "operation.dat", "readme.html" and the title pictures.
void writeSettingsFiles(const OutputFolder& out, const std::vector<RecordedLine>& lines);
// The vehicle files the title screen names and their cab panel pictures.
void writeVehicles(const OutputFolder& out);
// Every line file of one direction and the pictures the line files name.
void writeLineFiles(const OutputFolder& out, const RecordedLine& line);
void writeLinePictures(const OutputFolder& out);
// The forward view of one direction, and the opening movie.
void writeLineVideo(const OutputFolder& out, const RecordedLine& line);
void writeOpeningMovie(const OutputFolder& out, const RecordedLine& line);
// The synthesised sounds of the vehicles, the line and the title screen.
void writeSounds(const OutputFolder& out);
// Station and call-out voices; returns the texts that could not be spoken and were
// replaced by a tone.
std::vector<std::string> writeVoices(const OutputFolder& out,
                                     const std::vector<RecordedLine>& lines);

// The junction station's timed movie: standing at its platform, the down local sees an
// up train run through on the other track before it may leave.
constexpr int kPassingStation = 2;
constexpr int kPassingMovieFrames = 300;
constexpr const char* kPassingMovie = "aoba_down_pass";
void writePassingMovie(const OutputFolder& out, const RecordedLine& line);

// The local services' preceding train, m along the line: it stands with its front at
// `front`, in the block behind the signal `holdSignal`, which it holds at stop. While the
// local runs up to that signal (from `movieFrom` to `movieTo`) its line file shows a movie
// of the same stretch with the train standing ahead; beyond the signal the train has gone
// further than the view reaches.
struct PrecedingTrainPlan {
  double holdSignal = 0;
  double front = 0;
  double rear = 0;
  double movieFrom = 0;
  double movieTo = 0;
};
PrecedingTrainPlan precedingTrainPlan(const LineLayout& layout);
std::string precedingMovieName(Direction direction);
// Positions of the movie's stretch in the line file: even, so that movie frame k is main
// video frame movieFrom / 2 + k.
int precedingMovieFrom(const RecordedLine& line);
int precedingMovieTo(const RecordedLine& line);
void writePrecedingMovie(const OutputFolder& out, const RecordedLine& line);

// Sound and voice file names shared by the vehicle and line files.
namespace files {
std::string runSound(int band);   // "sound\runNN.wav"
std::string calloutVoice(int n);  // "voice\kNN.wav"
std::string announceVoice(Direction direction, int station);
}  // namespace files

}  // namespace kestro::demo
