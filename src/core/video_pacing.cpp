// The video position follows the simulated train: each fast step turns the speed into
// position units at the recording speed of the stretch, so the picture runs with the
// train. The tick switches to other video files on marked stretches and stops the train
// at the ends of the video and at the turnback position. It only records which file and
// which counter should show; the drawing side opens the files and reads the frames.
#include "core/video_pacing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/finite_arithmetic.h"
#include "data/display_texts.h"
#include "data/rounding.h"
#include "data/vehicle_params.h"
#include "platform/sound_channels.h"
#include "route/line_data.h"
#include "route/speed_profile.h"

namespace kestro {
namespace {

// Positions either side of the turnback position within which the barrier holds.
constexpr int kTurnbackBarrier = 500;
// Switch-movie counts after its end frame within which a position switch returns.
constexpr int kReturnWindow = 60;
// Switch-movie counts after soundFrame within which its sound is restarted.
constexpr int kSoundWindow = 10;
// Position units per unit of speed sum with no recording speed: the train's own pacing
// doubles the sum, the preceding train's is 1 / 0.3 of it.
constexpr long double kTrainDivisor = 0.5L;
constexpr long double kPreTrainDivisor = 0.3L;

int addClamped(int a, std::int64_t b) {
  return clampToInt(std::int64_t{a} + b);
}

// One pacing step: adds |speed| to the accumulator and, once it reaches the threshold,
// moves the position by the whole position units it holds (forward at a positive speed,
// back at a negative one). A threshold below 1 means the recording speed is unknown (no
// profile there): the whole sum turns into position units through divisor.
void pace(long double speed, int threshold, long double divisor, int& accumulator, int& position) {
  accumulator = addClamped(accumulator, std::llabs(roundHalfAway(speed)));
  if (accumulator < threshold)
    return;
  std::int64_t units = 0;
  int remainder = 0;
  if (threshold < 1) {
    units = roundHalfAway(std::fabs(static_cast<long double>(accumulator) / divisor));
  } else {
    units = accumulator / threshold;
    remainder = accumulator - static_cast<int>(units) * threshold;
  }
  if (speed > 0)
    position = addClamped(position, units);
  else if (speed < 0)
    position = addClamped(position, -units);
  accumulator = remainder;
}

int roundedRecordingSpeed(const LineData& line, int p) {
  const auto speed = recordingSpeedAt(line.speedProfile, p);
  return speed ? clampToInt(roundHalfAway(*speed)) : 0;
}

// Channel of environment sound n: after the vehicle's running sounds.
int environmentChannel(const DriveContext& context, int soundNumber) {
  const int running = context.vehicle ? context.vehicle->driveSoundCount : 0;
  return addClamped(running, soundNumber);
}

// The train stopped dead at an end of the video: speed, the frames it had run towards
// and the power taken away, and the running, environment and call-out channels quiet.
void stopDead(DriveContext& context) {
  DriveState& s = context.state;
  s.speed = 0;
  s.frameAccumulator = 0;
  s.powerNotch = 0;
  s.activePowerNotch = 0;
  if (!context.sound)
    return;
  const int running = context.vehicle ? context.vehicle->driveSoundCount : 0;
  const int environment = context.line ? static_cast<int>(context.line->envSounds.size()) : 0;
  const int callouts = context.line ? context.line->calloutCount() : LineData::kKankoSound1Count;
  // Channels past the last one of the device are skipped.
  const int last = clampToInt(std::min<std::int64_t>(std::int64_t{running} + environment + callouts,
                                                     SoundChannels::kChannelCount - 1));
  for (int channel = 1; channel <= last; ++channel) {
    if (context.sound->hasSound(channel))
      context.sound->stop(channel);
  }
}

bool inStretch(const MovieSwitchData& row, int videoFrame) {
  return row.fromPos <= videoFrame && videoFrame <= row.toPos;
}

// The switch movie of the row in place of the main video (switchRow names it): the main
// video is no longer open, and the drawing side opens the movie at the next change count.
void openMovie(DriveContext& context) {
  ++context.state.videoChanges;
  context.state.mainVideoOpen = false;
}

// The main video again: open when the loader could open it.
void openMainVideo(DriveContext& context) {
  ++context.state.videoChanges;
  context.state.mainVideoOpen = context.mainVideoFrameCount > 0;
}

void playSwitchSound(DriveContext& context, const MovieSwitchData& row) {
  const DriveState& s = context.state;
  if (s.movieState != MovieState::kTimedSwitch || !inStretch(row, s.videoFrame))
    return;
  if (!(row.soundFrame < s.switchFrame && s.switchFrame < addClamped(row.soundFrame, kSoundWindow)))
    return;
  const int channel = environmentChannel(context, row.soundIndex);
  SoundChannels* sound = context.sound;
  if (!sound || channel < 0 || channel >= SoundChannels::kChannelCount || !sound->hasSound(channel))
    return;
  if (sound->status(channel) == ChannelStatus::Silent) {
    sound->rewind(channel);
    sound->play(channel, false);
  }
}

void startTimedSwitch(DriveContext& context, const MovieSwitchData& row, int rowIndex) {
  DriveState& s = context.state;
  const StationData& station = context.line->stationAt(row.target);
  s.movieState = MovieState::kTimedSwitch;
  s.switchRow = rowIndex;
  s.videoFrame = station.stopPos;
  s.position = static_cast<long double>(station.frontMarkDistance);
  s.switchFrame = 0;
  s.switchOrigin = s.videoFrame;
  openMovie(context);
  s.switchEndFrame = row.endFrame;
  s.shownFrame = -1;
}

void endTimedSwitch(DriveContext& context, int rowIndex) {
  DriveState& s = context.state;
  openMainVideo(context);
  s.movieState = MovieState::kMainVideo;
  s.switchFrame = 0;
  s.switchRow = -1;
  s.shownFrame = -1;
  setRowFlag(s.movieSwitchesDone, static_cast<std::size_t>(rowIndex), true);
}

void startPositionSwitch(DriveContext& context, const MovieSwitchData& row, int rowIndex) {
  DriveState& s = context.state;
  s.movieState = MovieState::kSwitching;
  s.switchRow = rowIndex;
  s.switchFrame = addClamped(s.videoFrame, -std::int64_t{row.fromPos});
  s.switchOrigin = row.fromPos;
  // The drawing side shows frame 1 of the movie as it opens it, until the frame of the
  // counter is read.
  openMovie(context);
  s.switchEndFrame = row.endFrame;
  s.shownFrame = -1;
  s.movieState = MovieState::kPositionSwitch;
}

void endPositionSwitch(DriveContext& context, const MovieSwitchData& row, int rowIndex) {
  DriveState& s = context.state;
  s.movieState = MovieState::kSwitching;
  openMainVideo(context);
  s.videoFrame = row.target;
  s.switchFrame = 0;
  s.switchRow = -1;
  s.shownFrame = -1;
  setRowFlag(s.movieSwitchesDone, static_cast<std::size_t>(rowIndex), true);
  s.movieState = MovieState::kMainVideo;
}

void switchMovies(DriveContext& context) {
  DriveState& s = context.state;
  const std::vector<MovieSwitchData>& rows = context.line->movieSwitches;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MovieSwitchData& row = rows[i];
    const int rowIndex = static_cast<int>(i);
    const bool done = rowFlag(s.movieSwitchesDone, i);
    playSwitchSound(context, row);
    const bool timed = roundEven(s.speed) == 0 && inStretch(row, s.videoFrame) &&
                       row.switchKind == 2 && row.startTime < s.clockTicks;
    if (timed && s.movieState == MovieState::kMainVideo && !done)
      startTimedSwitch(context, row, rowIndex);
    // The timed movie ends at its end frame wherever the train was placed: a target
    // station outside the stretch must not leave it running.
    if (s.movieState == MovieState::kTimedSwitch && s.switchRow == rowIndex &&
        s.switchFrame >= s.switchEndFrame) {
      endTimedSwitch(context, rowIndex);
      continue;
    }
    if (timed)
      continue;
    if (inStretch(row, s.videoFrame) && row.switchKind <= 1 &&
        s.movieState == MovieState::kMainVideo && !done) {
      startPositionSwitch(context, row, rowIndex);
    } else if (s.movieState == MovieState::kPositionSwitch && s.switchRow == rowIndex &&
               s.switchEndFrame <= s.switchFrame &&
               s.switchFrame <= addClamped(s.switchEndFrame, kReturnWindow) &&
               row.target > s.videoFrame) {
      endPositionSwitch(context, row, rowIndex);
    }
  }
}

void stopAtVideoEnds(DriveContext& context) {
  DriveState& s = context.state;
  if (s.movieState != MovieState::kMainVideo)
    return;
  const LineData& line = *context.line;
  // Only a main video that is open has an end to stop at.
  const bool pastEnd =
      (s.speed > 0 && s.videoFrame > s.lastVideoFrame) || (s.speed < 0 && s.videoFrame < 1);
  if (s.mainVideoOpen && pastEnd && line.stationCount() > 0 &&
      s.targetStation == line.stationCount() - 1) {
    s.videoFrame = std::clamp(s.videoFrame, 1, std::max(1, s.lastVideoFrame));
    stopDead(context);
    s.transmissionState = 1;
  }
  // A line without "[MovieStop]" has no turnback position and so no barrier.
  if (line.movieStops.empty())
    return;
  const int turnback = line.turnbackPos();
  if (s.turnedBack == 0 && s.speed > 0 && turnback < s.videoFrame &&
      s.videoFrame < addClamped(turnback, kTurnbackBarrier)) {
    s.videoFrame = turnback;
    stopDead(context);
  } else if (s.turnedBack == 1 && s.speed < 0 &&
             addClamped(turnback, -kTurnbackBarrier) < s.videoFrame && s.videoFrame < turnback) {
    s.videoFrame = addClamped(turnback, 1);
    stopDead(context);
  }
}

}  // namespace

void advanceVideoFrame(DriveContext& context) {
  DriveState& s = context.state;
  pace(s.speed, s.frameThreshold, kTrainDivisor, s.frameAccumulator, s.videoFrame);
  if (!context.line)
    return;
  const std::vector<SpeedUnitRow>& profile = context.line->speedProfile;
  for (std::size_t j = 0; j < profile.size(); ++j) {
    const SpeedUnitRow& segment = profile[j];
    if (!(segment.fromPos <= s.videoFrame && s.videoFrame < segment.toPos))
      continue;
    const int index = static_cast<int>(j);
    // Entering another segment puts the distance on the boundary the train crossed, so
    // that distance and video stay in step.
    // Backing into a segment puts it at that segment's end, the first segment too.
    if (index != s.speedSegment && s.speedSegment != -1) {
      if (index > s.speedSegment)
        s.position = static_cast<long double>(profile[j - 1].endDistance);
      else
        s.position = static_cast<long double>(segment.endDistance);
    }
    s.frameThreshold = roundedRecordingSpeed(*context.line, s.videoFrame);
    s.speedSegment = index;
  }
}

void movePrecedingTrain(DriveContext& context) {
  DriveState& s = context.state;
  if (!context.line || s.precedingTrainFrame <= s.videoFrame)
    return;
  const LineData& line = *context.line;
  const std::vector<PreTrainRow>& rows = line.preTrainRows;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int from = line.stationAt(rows[r].stationIndex).stopPos;
    // The last row has no next row: its stretch runs on to the end of the line.
    const bool beforeNext =
        r + 1 == rows.size() ||
        s.precedingTrainFrame < line.stationAt(rows[r + 1].stationIndex).stopPos;
    if (from <= s.precedingTrainFrame && beforeNext)
      s.preTrainSpeed = s.clockTicks > rows[r].departTime ? rows[r].speed : 0;
  }
  for (const SpeedUnitRow& segment : line.speedProfile) {
    if (segment.fromPos <= s.precedingTrainFrame && s.precedingTrainFrame < segment.toPos) {
      s.preTrainThreshold = roundedRecordingSpeed(line, s.precedingTrainFrame);
      break;
    }
  }
  pace(s.preTrainSpeed, s.preTrainThreshold, kPreTrainDivisor, s.preTrainAccumulator,
       s.precedingTrainFrame);
}

void countVideoSwitching(DriveContext& context) {
  DriveState& s = context.state;
  if (s.movieState == MovieState::kTimedSwitch) {
    const int ticksPerSecond = context.texts ? context.texts->ticksPerSecond : 30;
    const int rate = context.line ? context.line->switchFrameRate : 0;
    // The line loader keeps the rate within 1..ticksPerSecond; any other rate counts
    // every step rather than dividing by zero.
    const int divisor = rate >= 1 ? std::max(1, ticksPerSecond / rate) : 1;
    if (s.clockTicks % divisor == 0)
      s.switchFrame = addClamped(s.switchFrame, 1);
  } else if (s.movieState == MovieState::kPositionSwitch) {
    s.switchFrame = addClamped(s.videoFrame, -std::int64_t{s.switchOrigin});
  }
}

void updateVideoSwitching(DriveContext& context) {
  if (!context.line)
    return;
  switchMovies(context);
  stopAtVideoEnds(context);
}

}  // namespace kestro
