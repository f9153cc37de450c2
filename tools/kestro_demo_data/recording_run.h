#pragma once

#include <string>
#include <vector>

#include "line_layout.h"
#include "route/line_video_rows.h"

namespace kestro::demo {

// The virtual recording run of one direction: the recording train's speed at every
// position unit (1/30 s of recording) as the line file's "[SpeedUnit]" profile, and from
// it where the camera stands in every video frame. Distances are those the line loader
// computes from the profile, so a station placed at a position is seen at that distance.
struct RecordingRun {
  // Adjoining segments from position 0, speeds in km/h with two decimals (as written),
  // endDistance filled.
  std::vector<SpeedUnitRow> profile;
  int frameCount = 0;  // video frames at 15 per second: frame f shows position 2 f

  int lastPosition() const { return profile.back().toPos; }
  // Distance of a position along the line, m.
  double metresAt(int position) const;
  // The first position whose distance reaches s metres.
  int positionAt(double metres) const;
  // Camera distance in video frame f, m.
  double cameraMetres(int frame) const { return metresAt(2 * frame); }
};

// Video frames per second: a frame lasts two position units.
constexpr int kVideoFramesPerSecond = 15;

RecordingRun recordRun(const LineLayout& layout);

// The layout with every object moved onto the distance of the position the line file
// gives it, so that the files and the video place it identically.
LineLayout snapToPositions(const LineLayout& layout, const RecordingRun& run);

// One direction of the line with its recording, objects moved onto their positions.
struct RecordedLine {
  LineLayout layout;
  RecordingRun run;
  std::string videoName;  // file stem of the video in the videos' folder
};
RecordedLine recordLine(Direction direction);

}  // namespace kestro::demo
