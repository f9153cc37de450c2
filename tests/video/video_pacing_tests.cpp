// The pacing and switching rules on a drive state with a line built in the test; the
// drawing side opens the switch movies the state asks for through the real reader from
// FFmpeg-encoded files.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <limits>
#include <thread>

#include "core/drive_context.h"
#include "core/video_pacing.h"
#include "data/display_texts.h"
#include "data/vehicle_params.h"
#include "frame_pattern.h"
#include "platform/ffmpeg/ffmpeg_video_reader.h"
#include "platform/sound_channels.h"
#include "route/line_data.h"
#include "route/speed_profile.h"
#include "scratch_dir.h"
#include "view/forward_video.h"
#include "view/idle_frame.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// Channels that remember what was done to them: every channel holds a sound.
class RecordingChannels : public SoundChannels {
 public:
  bool hasSound(int) const override { return true; }
  ChannelStatus status(int channel) const override { return statuses[index(channel)]; }
  void play(int channel, bool looping) override {
    statuses[index(channel)] = looping ? ChannelStatus::Looping : ChannelStatus::PlayingOnce;
    ++plays[index(channel)];
  }
  void stop(int channel) override { statuses[index(channel)] = ChannelStatus::Silent; }
  void rewind(int) override {}
  void setVolume(int, int) override {}
  void setFrequency(int, int) override {}

  static std::size_t index(int channel) { return static_cast<std::size_t>(channel); }
  std::array<ChannelStatus, kChannelCount> statuses{};
  std::array<int, kChannelCount> plays{};
};

class Pacing : public testing::Test {
 protected:
  Pacing() {
    texts.ticksPerSecond = 30;
    texts.frameFactor = 2;
    line.switchFrameRate = 15;
    context.line = &line;
    context.texts = &texts;
  }
  void fastStep() {
    advanceVideoFrame(context);
    movePrecedingTrain(context);
    state.clockTicks += 1;
    countVideoSwitching(context);
  }
  DriveState state;
  LineData line;
  DisplayTexts texts;
  DriveContext context{state};
};

TEST_F(Pacing, PositionUnitsFromSpeedAndTheRecordingSpeed) {
  struct Case {
    long double speed;
    long double recording;  // km/h; 0: no profile
    int steps;
    int expectedFrame;
    int expectedAccumulator;
  };
  const Case cases[] = {
      {0, 36, 30, 100, 0},    // standing: nothing moves
      {36, 36, 30, 130, 0},   // at the recording speed: one unit per step
      {72, 36, 10, 120, 0},   // twice as fast: two units
      {30, 45, 3, 102, 0},    // 30, 60 -> 1 rest 15, 45 -> 1
      {30, 45, 2, 101, 15},   //
      {-36, 36, 10, 90, 0},   // backwards
      {24.5L, 0, 3, 250, 0},  // no profile: twice the rounded speed (25) per step
      {-12, 0, 2, 52, 0},     //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " km/h at " << c.recording);
    state = DriveState{};
    line.speedProfile.clear();
    if (c.recording > 0)
      line.speedProfile.push_back({0, 10000, c.recording, c.recording, 0});
    state.videoFrame = 100;
    state.speed = c.speed;
    // The threshold is taken in the first step; the speed counts from it on.
    state.frameThreshold = static_cast<int>(c.recording);
    for (int i = 0; i < c.steps; ++i)
      advanceVideoFrame(context);
    EXPECT_EQ(state.videoFrame, c.expectedFrame);
    EXPECT_EQ(state.frameAccumulator, c.expectedAccumulator);
  }
}

TEST_F(Pacing, EnteringAnotherSegmentSetsTheDistanceToTheBoundary) {
  line.speedProfile = {{0, 100, 36, 36, 0}, {100, 200, 36, 72, 0}, {200, 300, 72, 72, 0}};
  computeEndDistances(line.speedProfile);
  state.videoFrame = 98;
  state.speed = 36;
  state.frameThreshold = 36;
  state.position = 12345;
  advanceVideoFrame(context);  // 99, first segment found: no distance change
  EXPECT_EQ(state.speedSegment, 0);
  EXPECT_EQ(state.position, 12345);
  advanceVideoFrame(context);  // 100: the second segment
  EXPECT_EQ(state.speedSegment, 1);
  EXPECT_EQ(state.position, static_cast<long double>(line.speedProfile[0].endDistance));
  EXPECT_EQ(state.frameThreshold, 36);
  // Backing out of the second segment into the first puts the train at the first
  // segment's end, not at the start of the line.
  state.speed = -36;
  state.position = 99999;
  advanceVideoFrame(context);
  EXPECT_EQ(state.videoFrame, 99);
  EXPECT_EQ(state.speedSegment, 0);
  EXPECT_EQ(state.position, static_cast<long double>(line.speedProfile[0].endDistance));
  // A jump back over a segment: the end of the segment reached.
  state.videoFrame = 250;
  state.speed = 0;
  advanceVideoFrame(context);
  ASSERT_EQ(state.speedSegment, 2);
  EXPECT_EQ(state.frameThreshold, 72);
  state.videoFrame = 150;
  advanceVideoFrame(context);
  EXPECT_EQ(state.position, static_cast<long double>(line.speedProfile[1].endDistance));
  EXPECT_EQ(state.frameThreshold, 54);  // 36 + (72 - 36) / 2
}

TEST_F(Pacing, ThePrecedingTrainWaitsForItsTimeAndKeepsAhead) {
  line.stations.resize(3);
  line.stations[0].stopPos = 100;
  line.stations[1].stopPos = 300;
  line.stations[2].stopPos = 600;
  line.preTrainRows = {{0, 30, 1000}, {1, 60, 2000}, {2, 0, 0}};
  state.videoFrame = 0;
  state.precedingTrainFrame = 200;
  state.clockTicks = 1000;
  fastStep();
  EXPECT_EQ(state.preTrainSpeed, 0);  // not yet past its departure time
  fastStep();
  EXPECT_EQ(state.preTrainSpeed, 30);
  // No profile: the sum turns into positions at 1 / 0.3 each: 30 -> 100.
  EXPECT_EQ(state.precedingTrainFrame, 300);
  state.clockTicks = 1500;
  fastStep();
  EXPECT_EQ(state.preTrainSpeed, 0);  // row 1 waits until 2000
  // The last row has no next station: it holds from its station on.
  state.precedingTrainFrame = 900;
  state.preTrainSpeed = 50;
  fastStep();
  EXPECT_EQ(state.preTrainSpeed, 0);
  EXPECT_EQ(state.precedingTrainFrame, 900);
  // Not ahead of the train: it does not move at all.
  state.videoFrame = 900;
  state.preTrainSpeed = 50;
  fastStep();
  EXPECT_EQ(state.preTrainSpeed, 50);
  EXPECT_EQ(state.precedingTrainFrame, 900);
}

TEST_F(Pacing, TheSwitchCounterCountsAtTheLinesRate) {
  state.movieState = MovieState::kTimedSwitch;
  state.clockTicks = 0;
  for (int i = 0; i < 30; ++i)
    fastStep();  // 30 / 15: every second step
  EXPECT_EQ(state.switchFrame, 15);
  line.switchFrameRate = 0;  // refused by the loader; never a division by zero here
  fastStep();
  EXPECT_EQ(state.switchFrame, 16);
  state.movieState = MovieState::kPositionSwitch;
  state.switchOrigin = 40;
  state.videoFrame = 75;
  countVideoSwitching(context);
  EXPECT_EQ(state.switchFrame, 35);
}

class Switching : public Pacing {
 protected:
  Switching() {
    fs::create_directories(scratch.path() / "movie");
    const fs::path videos(KESTRO_TEST_VIDEO_DIR);
    fs::copy_file(videos / "main_long.avi", scratch.path() / "movie" / "Main.avi");
    fs::copy_file(videos / "mjpeg.avi", scratch.path() / "movie" / "sw.avi");
    video =
        std::make_unique<ForwardVideo>(makeFfmpegVideoReader(), scratch.path(), "MOVIE\\", "main");
    EXPECT_TRUE(video->openMain());
    context.mainVideoFrameCount = video->frameCount();
    context.sound = &channels;
    context.vehicle = &vehicle;
    vehicle.driveSoundCount = 5;
    line.envSounds.resize(4);
    line.stations.resize(3);
    line.stations[2].stopPos = 900;
    line.stations[2].frontMarkDistance = 77000;
    state.mainVideoOpen = true;
    state.lastVideoFrame = 600;
  }
  // The tick, then the drawing side opening the file the state asks for.
  void tick() {
    updateVideoSwitching(context);
    syncVideoFile(video.get(), shown, state, &line);
  }
  test::ScratchDir scratch{"switching"};
  std::unique_ptr<ForwardVideo> video;
  ShownVideo shown;
  RecordingChannels channels;
  VehicleParams vehicle;
};

TEST_F(Switching, ATimedMovieWaitsForItsTimeAndTheStandstill) {
  line.movieSwitches = {{2, 100, 110, "sw", 20, 2, 5000, 4, 3}};
  state.videoFrame = 105;
  state.clockTicks = 5000;
  tick();
  EXPECT_EQ(state.movieState, MovieState::kMainVideo);  // the time has not passed yet
  state.clockTicks = 5001;
  state.speed = 0.6L;  // rounds to 1: not standing
  tick();
  EXPECT_EQ(state.movieState, MovieState::kMainVideo);
  state.speed = 0.4L;
  tick();
  EXPECT_EQ(state.movieState, MovieState::kTimedSwitch);
  EXPECT_EQ(state.videoFrame, 900);  // station 2, outside the stretch
  EXPECT_EQ(state.position, 77000);
  EXPECT_EQ(state.shownFrame, -1);
  EXPECT_EQ(video->frameCount(), 90);  // the switch movie is open
  // Its sound starts once the counter is past soundFrame, only within the stretch.
  state.switchFrame = 5;
  tick();
  EXPECT_EQ(channels.plays[5 + 3], 0);
  // The end frame ends it wherever the train stands.
  state.switchFrame = 20;
  tick();
  EXPECT_EQ(state.movieState, MovieState::kMainVideo);
  EXPECT_TRUE(rowFlag(state.movieSwitchesDone, 0));
  EXPECT_EQ(video->frameCount(), 300);
  EXPECT_TRUE(state.mainVideoOpen);
  EXPECT_EQ(state.videoFrame, 900);
}

TEST_F(Switching, ATimedMoviesSoundStartsPastItsFrameWhileSilent) {
  line.stations[1].stopPos = 105;
  line.movieSwitches = {{2, 100, 110, "sw", 40, 1, 0, 4, 3}};
  state.videoFrame = 100;
  state.clockTicks = 10;
  tick();
  ASSERT_EQ(state.movieState, MovieState::kTimedSwitch);
  const std::size_t channel = 5 + 3;  // after the 5 running sounds
  for (const auto& [counter, plays] : {std::pair{4, 0}, {5, 1}, {9, 1}, {13, 1}, {14, 1}}) {
    state.switchFrame = counter;
    tick();
    EXPECT_EQ(channels.plays[channel], plays) << counter;
  }
  // Stopped within the window: it starts again.
  channels.statuses[channel] = ChannelStatus::Silent;
  state.switchFrame = 12;
  tick();
  EXPECT_EQ(channels.plays[channel], 2);
}

TEST_F(Switching, ThePositionMovieShowsItsFirstFrameAndReturnsAtItsTarget) {
  line.movieSwitches = {{0, 200, 260, "sw", 30, 400, 0, 0, 0}};
  state.videoFrame = 203;
  tick();
  EXPECT_EQ(state.movieState, MovieState::kPositionSwitch);
  EXPECT_EQ(state.switchFrame, 3);
  EXPECT_EQ(state.switchOrigin, 200);
  EXPECT_EQ(test::frameNumberOf(video->frameBitmap()), 1);
  state.switchFrame = 29;
  tick();
  EXPECT_EQ(state.movieState, MovieState::kPositionSwitch);
  state.switchFrame = 30;
  state.videoFrame = 230;
  tick();
  EXPECT_EQ(state.movieState, MovieState::kMainVideo);
  EXPECT_EQ(state.videoFrame, 400);
  EXPECT_TRUE(rowFlag(state.movieSwitchesDone, 0));
  EXPECT_EQ(video->frameCount(), 300);
}

// The tick never opens a file: it counts each change and says which file is due; the
// drawing side opens it once per change. Back on the main video, the end of the video
// stops the train only when the loader could open the main video.
TEST_F(Switching, EachChangeOfFileIsOpenedOnceByTheDrawingSide) {
  for (const int mainFrames : {300, 0}) {
    SCOPED_TRACE(mainFrames);
    context.mainVideoFrameCount = mainFrames;
    line.movieSwitches = {{0, 200, 260, "sw", 30, 400, 0, 0, 0}};
    state = DriveState{};
    state.lastVideoFrame = 600;
    state.mainVideoOpen = mainFrames > 0;
    shown = ShownVideo{};
    ASSERT_TRUE(video->openMain());
    state.videoFrame = 203;
    updateVideoSwitching(context);
    EXPECT_EQ(state.videoChanges, 1u);
    EXPECT_EQ(dueMovieName(state, &line), "sw");
    EXPECT_EQ(video->frameCount(), 300);  // nothing opened by the tick
    syncVideoFile(video.get(), shown, state, &line);
    EXPECT_EQ(video->frameCount(), 90);
    EXPECT_EQ(shown.shownFrame, -1);
    // No change since: the drawing side leaves the file alone.
    video->close();
    syncVideoFile(video.get(), shown, state, &line);
    EXPECT_EQ(video->frameCount(), -1);
    state.switchFrame = 30;
    state.videoFrame = 230;
    tick();
    EXPECT_EQ(state.videoChanges, 2u);
    EXPECT_EQ(dueMovieName(state, &line), "");
    EXPECT_EQ(video->frameCount(), 300);
    EXPECT_EQ(state.mainVideoOpen, mainFrames > 0);
    state.videoFrame = 700;
    state.speed = 40;
    state.targetStation = 2;
    updateVideoSwitching(context);
    EXPECT_EQ(state.videoFrame, mainFrames > 0 ? 600 : 700);
  }
}

// The frames of expected jumps go to the reader whenever the main video is open: given
// while a switch movie runs, they are handed over when the main video opens again.
TEST_F(Switching, TheFramesOfExpectedJumpsGoToEachOpeningOfTheMainVideo) {
  std::atomic<int> prepared = 0;
  video = std::make_unique<ForwardVideo>(makeFfmpegVideoReader({.preparedFrames = &prepared}),
                                         scratch.path(), "MOVIE\\", "main");
  const auto waitFor = [&prepared](int count) {
    for (int waited = 0; prepared < count && waited < 120000; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return prepared.load();
  };
  ASSERT_TRUE(video->openMain());
  video->expectJumpsTo({281, 40});  // frames 141 and 20
  EXPECT_EQ(waitFor(2), 2);
  ASSERT_TRUE(video->openMovie("sw"));
  video->expectJumpsTo({281, 40, 501});
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(prepared, 2);  // not for the switch movie
  ASSERT_TRUE(video->openMain());
  EXPECT_EQ(waitFor(3), 3);
  ASSERT_TRUE(video->readFrame(frameOfCounter(501)));
  EXPECT_EQ(test::frameNumberOf(video->frameBitmap()), 251);
}

// A stretch from the end of int: the counter starts at the largest int instead of
// overflowing, and the movie runs.
TEST_F(Switching, APositionMovieFromTheEndOfIntStartsWithoutOverflow) {
  line.movieSwitches = {{0, std::numeric_limits<int>::min(), 360, "sw", 30, 400, 0, 0, 0}};
  state.videoFrame = 100;
  tick();
  EXPECT_EQ(state.movieState, MovieState::kPositionSwitch);
  EXPECT_EQ(state.switchFrame, std::numeric_limits<int>::max());
  EXPECT_EQ(state.switchOrigin, std::numeric_limits<int>::min());
}

TEST_F(Switching, TheEndOfTheVideoStopsOnlyWithTheLastStationAsTarget) {
  state.videoFrame = 605;
  state.speed = 40;
  state.powerNotch = 3;
  state.activePowerNotch = 3;
  state.transmissionState = 2;
  state.targetStation = 1;
  channels.statuses.fill(ChannelStatus::Looping);
  tick();
  EXPECT_EQ(state.speed, 40);  // not yet bound for the last station
  state.targetStation = 2;
  tick();
  EXPECT_EQ(state.videoFrame, 600);
  EXPECT_EQ(state.speed, 0);
  EXPECT_EQ(state.powerNotch, 0);
  EXPECT_EQ(state.activePowerNotch, 0);
  EXPECT_EQ(state.transmissionState, 1);
  // Channels 1 to R + E + C: 5 running, 4 environment, 22 call-outs.
  EXPECT_EQ(channels.statuses[0], ChannelStatus::Looping);
  EXPECT_EQ(channels.statuses[1], ChannelStatus::Silent);
  EXPECT_EQ(channels.statuses[31], ChannelStatus::Silent);
  EXPECT_EQ(channels.statuses[32], ChannelStatus::Looping);
  // Backwards past the start.
  state.videoFrame = -3;
  state.speed = -5;
  tick();
  EXPECT_EQ(state.videoFrame, 1);
  // Without the main video open there is no end to stop at.
  state.mainVideoOpen = false;
  state.videoFrame = 700;
  state.speed = 40;
  tick();
  EXPECT_EQ(state.videoFrame, 700);
  EXPECT_EQ(state.speed, 40);
}

TEST_F(Switching, TheTurnbackBarrierHoldsOnlyOnALineWithATurnbackPosition) {
  state.videoFrame = 120;
  state.speed = 30;
  tick();
  EXPECT_EQ(state.videoFrame, 120);  // no "[MovieStop]": no barrier near 0
  line.movieStops = {100, 300};
  state.powerNotch = 2;
  state.transmissionState = 2;
  channels.statuses.fill(ChannelStatus::Looping);
  tick();
  EXPECT_EQ(state.videoFrame, 100);
  EXPECT_EQ(state.speed, 0);
  EXPECT_EQ(state.powerNotch, 0);
  // Stopped dead with its sounds: channels 1 to 5 running + 4 environment + 22 call-outs.
  EXPECT_EQ(channels.statuses[1], ChannelStatus::Silent);
  EXPECT_EQ(channels.statuses[31], ChannelStatus::Silent);
  EXPECT_EQ(state.transmissionState, 2);  // only the end of the line resets it
  // Turned back: running backwards towards it from beyond.
  state.turnedBack = 1;
  state.videoFrame = 80;
  state.speed = -10;
  tick();
  EXPECT_EQ(state.videoFrame, 101);
}

TEST_F(Switching, TheIdleCallReadsTheFrameDueIntoTheBitmap) {
  state.videoFrame = 99;  // frame 50
  shown.shownFrame = -1;
  EXPECT_TRUE(updateIdleFrame(video.get(), shown, state, &line, true));
  EXPECT_EQ(test::frameNumberOf(video->frameBitmap()), 50);
  EXPECT_EQ(video->frameBitmap().width, 160);
  state.videoFrame = 100;
  video->close();  // a switch movie that could not be opened: the picture stays
  EXPECT_TRUE(updateIdleFrame(video.get(), shown, state, &line, true));
  EXPECT_EQ(test::frameNumberOf(video->frameBitmap()), 50);
}

TEST(IdleFrame, ReadsAFrameOnlyWhenItsCounterChanged) {
  DriveState state;
  ShownVideo shown;
  state.lastVideoFrame = 600;
  state.videoFrame = 7;
  EXPECT_EQ(chooseIdleFrame(shown, state, nullptr, true).read, 4);  // roundHalfAway(3.5)
  EXPECT_EQ(shown.shownFrame, 7);
  EXPECT_EQ(chooseIdleFrame(shown, state, nullptr, true).read, std::nullopt);
  state.videoFrame = 601;
  EXPECT_EQ(chooseIdleFrame(shown, state, nullptr, true).read, std::nullopt);  // beyond the video
  state.videoFrame = 8;
  EXPECT_EQ(chooseIdleFrame(shown, state, nullptr, false).read, std::nullopt);  // no surfaces
  state.movieState = MovieState::kSwitching;
  EXPECT_EQ(chooseIdleFrame(shown, state, nullptr, true).read, std::nullopt);
  state.movieState = MovieState::kPositionSwitch;
  state.switchFrame = 11;
  EXPECT_EQ(chooseIdleFrame(shown, state, nullptr, true).read, 6);
  EXPECT_EQ(shown.shownFrame, 11);

  LineData line;
  line.movieStops = {500};
  state.movieState = MovieState::kMainVideo;
  state.speed = 20;
  state.videoFrame = 520;
  EXPECT_FALSE(chooseIdleFrame(shown, state, &line, true).draw);
  state.videoFrame = 500;
  EXPECT_TRUE(chooseIdleFrame(shown, state, &line, true).draw);
}

TEST(IdleFrame, TheFrameRateNeedsAMillisecondAndTheLoopYields) {
  ViewState state;
  state.lastIdleTime = 1000;
  EXPECT_TRUE(idleShouldYield(state, 1014));
  EXPECT_FALSE(idleShouldYield(state, 1015));
  noteIdleCall(state, 1000);  // no time passed: nothing changes
  EXPECT_EQ(state.fps, 0);
  EXPECT_EQ(state.lastIdleTime, 1000);
  noteIdleCall(state, 1016);
  EXPECT_EQ(state.fps, 62);  // 62.5 to even
  EXPECT_EQ(state.lastIdleTime, 1016);
  noteIdleCall(state, 1017);
  EXPECT_EQ(state.fps, 1000);
}

}  // namespace
}  // namespace kestro
