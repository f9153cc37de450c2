// The call-out queue over the fixture drive, with the sound bank on OpenAL Soft's
// loopback device mixed in step with the drive: a voice lasts its own length in drive
// time, so which voice the call-out channel speaks at each tick is exact.
#include <gtest/gtest.h>

#include <vector>

#include "core/callouts.h"
#include "drive/virtual_clock.h"
#include "platform/openal/openal_device.h"
#include "riff_wave.h"
#include "sound/callout_queue.h"
#include "sound_drive.h"

namespace kestro {
namespace {

constexpr int kRate = 44100;

// Voice k of the fixtures plays at 12000 + 100 k Hz: the voice bound to the channel.
int voiceOfRate(int rate) {
  return (rate - 12000) / 100;
}

class CalloutQueue : public testing::Test {
 protected:
  CalloutQueue() {
    clock_.setStepObserver([this](DriveClock::Step step, std::int64_t ms) {
      // Mix exactly the drive time that has passed.
      std::vector<std::int16_t> mix(static_cast<std::size_t>(2 * (ms * kRate / 1000 - mixed_)));
      device_->render(mix);
      mixed_ = ms * kRate / 1000;
      steps_.push_back({step == DriveClock::Step::Tick, bank().channelStatus(test::kCalloutChannel),
                        voiceOfRate(bank().baseRate(test::kCalloutChannel))});
    });
  }

  void SetUp() override {
    ASSERT_TRUE(bank().deviceReady());
    // The first station's departure has its own call-outs: let them be spoken first.
    run(3000);
    ASSERT_TRUE(state().calloutQueue.front().empty());
    steps_.clear();
  }

  void run(std::int64_t ms) { clock_.runUntil(drive_->lock(), clock_.nowMs() + ms); }
  DriveContext& context() { return drive_->session().context(drive_->lock()); }
  DriveState& state() { return drive_->state(); }
  SoundBank& bank() { return drive_->bank(); }

  // What the call-out channel did after each step, its sound mixed up to the step's time.
  struct Step {
    bool tick;
    int status;
    int voice;
  };

  // The voices the channel began to speak, in order.
  std::vector<int> spoken() const {
    std::vector<int> voices;
    for (const Step& s : steps_) {
      if (s.status == 1 && (voices.empty() || voices.back() != s.voice))
        voices.push_back(s.voice);
    }
    return voices;
  }

  std::unique_ptr<test::SoundDrive> loopbackDrive() {
    auto device = OpenAlDevice::openLoopback(SoundChannels::kChannelCount, kRate);
    device_ = device.get();
    return std::make_unique<test::SoundDrive>(folder_, std::move(device));
  }

  test::SoundFolder folder_;
  OpenAlDevice* device_ = nullptr;
  std::unique_ptr<test::SoundDrive> drive_ = loopbackDrive();
  VirtualClock clock_{drive_->session()};
  std::int64_t mixed_ = 0;
  std::vector<Step> steps_;
};

TEST_F(CalloutQueue, ManyEventsAtOnceAreSpokenInTheirOrderOneAtATime) {
  DriveContext& c = context();
  // Doors closed at the first station: the departure call, then its two station rows.
  stationCallout(c, StationMoment::DoorsClosed);
  // A time check 40 s late: the "45 s" word, then "late" of variant 1.
  Timekanko(c, state().clockTicks - 1200, 1);
  // Seven more fill the twelve slots; the thirteenth is dropped.
  for (int voice = 0; voice <= 7; ++voice)
    queueCallout(c, voice);
  const std::vector<int> expected{19, 22, 23, 7, 14, 0, 1, 2, 3, 4, 5, 6};
  std::vector<int> queued;
  for (const VoiceRef& slot : state().calloutQueue)
    queued.push_back(slot.index);
  EXPECT_EQ(queued, expected);

  run(5000);
  EXPECT_EQ(spoken(), expected);
  EXPECT_TRUE(state().calloutQueue.front().empty());
  // Each voice lasts a quarter of a second: the next is bound at the first tick after it
  // has played out, never while it still plays.
  int rebound = 0;
  for (std::size_t i = 1; i < steps_.size(); ++i) {
    if (steps_[i].voice == steps_[i - 1].voice)
      continue;
    ++rebound;
    EXPECT_TRUE(steps_[i].tick);
    EXPECT_NE(steps_[i - 1].status, 1)
        << "voice " << steps_[i].voice << " over " << steps_[i - 1].voice << " at step " << i;
  }
  EXPECT_EQ(rebound, 12) << "each of the twelve bound once";
}

TEST_F(CalloutQueue, AVoiceThatCannotPlayIsDroppedAndReportedOnce) {
  // Voice 5's file is no WAV file.
  test::writeBytes(folder_.path() / "voice" / "k05.wav", test::Bytes(100, 'x'));
  test::SoundDrive broken(folder_, OpenAlDevice::openLoopback(SoundChannels::kChannelCount, kRate));
  DriveContext& c = broken.session().context(broken.lock());
  queueCallout(c, 5);
  queueCallout(c, 6);
  ASSERT_EQ(broken.state().calloutQueue[1].index, 6);
  kanko_queue_play(c);
  EXPECT_TRUE(broken.state().calloutErrorPending);
  EXPECT_EQ(broken.state().calloutQueue.front().index, 6) << "dropped, the queue goes on";
  kanko_queue_play(c);
  EXPECT_EQ(broken.bank().channelStatus(test::kCalloutChannel), 1);
  EXPECT_EQ(voiceOfRate(broken.bank().baseRate(test::kCalloutChannel)), 6);

  // The window has shown the message; the next failure drops its voice silently.
  broken.state().calloutErrorPending = false;
  broken.bank().stop(test::kCalloutChannel);
  queueCallout(c, 5);
  kanko_queue_play(c);  // voice 6 done
  kanko_queue_play(c);
  EXPECT_FALSE(broken.state().calloutErrorPending);
  EXPECT_TRUE(broken.state().calloutQueue.front().empty());
}

TEST_F(CalloutQueue, WithCalloutsOffTheQueueAdvancesSilently) {
  state().calloutsOff = true;
  for (int voice : {0, 1, 2})
    queueCallout(context(), voice);
  run(400);
  for (const Step& s : steps_)
    EXPECT_EQ(s.status, 0);
  // One voice a tick: the third is handed over at the third tick and gone at the fourth.
  EXPECT_TRUE(state().calloutQueue.front().empty());
}

TEST_F(CalloutQueue, AVoiceWithoutAFileQueuesNothing) {
  DriveContext& c = context();
  queueCallout(c, 24);  // beyond the line's call-outs
  queueCallout(c, -1);
  queueCallout(c, 300);
  kanko_queue_add(c, VoiceRef{VoiceList::Other, 0});  // the line has no "[OtherKanko]"
  EXPECT_TRUE(state().calloutQueue.front().empty());
}

}  // namespace
}  // namespace kestro
