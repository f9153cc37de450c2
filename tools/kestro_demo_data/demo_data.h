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

// Sound and voice file names shared by the vehicle and line files.
namespace files {
std::string runSound(int band);   // "sound\runNN.wav"
std::string calloutVoice(int n);  // "voice\kNN.wav"
std::string announceVoice(Direction direction, int station);
}  // namespace files

}  // namespace kestro::demo
