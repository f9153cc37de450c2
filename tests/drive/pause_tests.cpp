// Pausing and ending a drive.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "drive/drive_session.h"
#include "drive/virtual_clock.h"

namespace kestro {
namespace {

// Channels that remember what was asked of them.
class RecordingChannels : public SoundChannels {
 public:
  std::map<int, ChannelStatus> status_;  // channels that hold a sound
  std::vector<std::string> calls;

  bool hasSound(int channel) const override { return status_.count(channel) > 0; }
  // Throws std::out_of_range for a channel missing from the map, so hasSound has to be asked
  // first.
  ChannelStatus status(int channel) const override { return status_.at(channel); }
  void play(int channel, bool looping) override {
    calls.push_back((looping ? "loop " : "once ") + std::to_string(channel));
    // The new status lets a later pause find the channel playing; a channel not yet in the map is
    // added and from then on holds a sound.
    status_[channel] = looping ? ChannelStatus::Looping : ChannelStatus::PlayingOnce;
  }
  void stop(int channel) override {
    calls.push_back("stop " + std::to_string(channel));
    status_[channel] = ChannelStatus::Silent;
  }
  void rewind(int channel) override { calls.push_back("rewind " + std::to_string(channel)); }
  void setVolume(int, int) override {}
  void setFrequency(int, int) override {}
};

TEST(Pause, StopsBothStepsAndDriveTimeStandsStill) {
  DriveSession session;
  const DriveLock lock = session.lock();
  session.initialiseDrive(lock);
  EXPECT_EQ(session.phase(lock), DrivePhase::Running);
  VirtualClock clock(session);
  clock.runUntil(lock, 1000);
  // Fast steps fall due every 33 ms and ticks every 100 ms: 1000 / 33 gives 30, and the tenth
  // tick, due at exactly 1000 ms, is still run.
  EXPECT_EQ(session.state(lock).clockTicks, 30);
  EXPECT_EQ(session.state(lock).tickCount, 10);

  session.start1Click(lock);
  EXPECT_EQ(session.phase(lock), DrivePhase::Paused);
  EXPECT_EQ(session.pauseMenuCaption(lock), "運転再開(&S)");
  clock.runUntil(lock, 5000);
  EXPECT_EQ(session.state(lock).clockTicks, 30);
  EXPECT_EQ(session.state(lock).tickCount, 10);

  session.start1Click(lock);
  EXPECT_EQ(session.pauseMenuCaption(lock), "一時停止(&S)");
  // The 1000 ms before the pause and the 1000 ms after it count; the 4000 ms between them do not.
  clock.runUntil(lock, 6000);  // 2000 ms of drive time in all
  EXPECT_EQ(session.state(lock).clockTicks, 60);
  EXPECT_EQ(session.state(lock).tickCount, 20);
}

TEST(Pause, RestartsEveryPlayingChannelFromItsBeginningAsItWas) {
  RecordingChannels sound;
  sound.status_ = {
      {3, ChannelStatus::Looping}, {5, ChannelStatus::PlayingOnce}, {7, ChannelStatus::Silent}};
  DriveData data;
  // The session is given a bare pointer, so the channels are declared before it and outlive it.
  data.sound = &sound;
  DriveSession session(data);
  const DriveLock lock = session.lock();
  session.initialiseDrive(lock);
  // Drops whatever the set-up asked of the channels, leaving the pause's own calls to compare.
  sound.calls.clear();

  session.start1Click(lock);
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop 3", "stop 5"}));
  sound.calls.clear();
  session.start1Click(lock);
  // Stopping has set both channels to Silent, so looping or once must come from what the session
  // noted at the pause, not from their status now.
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"rewind 3", "loop 3", "rewind 5", "once 5"}));

  // A second pause remembers afresh: nothing stale from the first.
  sound.status_[5] = ChannelStatus::Silent;
  sound.calls.clear();
  session.start1Click(lock);
  session.start1Click(lock);
  // Channel 3 is stopped again because the resume's play marked it Looping; channel 5, now silent,
  // is neither stopped nor restarted.
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop 3", "rewind 3", "loop 3"}));
}

TEST(BackClick, RequestsTheEndWhileTheStepsGoOn) {
  DriveSession session;
  const DriveLock lock = session.lock();
  session.initialiseDrive(lock);
  VirtualClock clock(session);
  session.BackClick(lock);
  EXPECT_TRUE(session.state(lock).closeRequested);
  EXPECT_EQ(session.phase(lock), DrivePhase::Ending);
  clock.runUntil(lock, 100);
  // The tick due at 100 ms still runs in the Ending phase; only close halts the steps.
  EXPECT_EQ(session.state(lock).tickCount, 1);

  session.close(lock);
  EXPECT_EQ(session.phase(lock), DrivePhase::Closed);
  clock.runUntil(lock, 1000);
  // Ten ticks would be due by 1000 ms, but the count stays at the one run before closing.
  EXPECT_EQ(session.state(lock).tickCount, 1);
  session.start1Click(lock);  // a closed drive does not resume
  EXPECT_EQ(session.phase(lock), DrivePhase::Closed);
}

}  // namespace
}  // namespace kestro
