// The call-out queue and what fills it: the time call-out, the station rows and the
// driver's call-out key.
#include <gtest/gtest.h>

#include "station_rig.h"

namespace kestro {
namespace {

using test::StationRig;

// A voice enters the queue only if it has a file, and only while fewer than twelve are waiting.
// The first three requests must leave no trace, or the count below would start too high.
TEST(CalloutQueue, HoldsTwelveAndDropsVoicesWithoutAFile) {
  StationRig rig;
  rig.line.kankoFiles[5].clear();
  queueCallout(rig.context, 5);
  queueCallout(rig.context, 22);  // no "[KankoSound2]" row
  kanko_queue_add(rig.context, VoiceRef{VoiceList::Other, 0});
  EXPECT_TRUE(rig.queued().empty());
  // Calls 0 to 4 and eight sixes make thirteen. Seven sixes remain, so the newcomer is dropped
  // rather than the oldest entry, and repeats are not merged.
  for (int i = 0; i < 13; ++i)
    queueCallout(rig.context, i < 5 ? i : 6);
  EXPECT_EQ(rig.queuedCallouts(), (std::vector<int>{0, 1, 2, 3, 4, 6, 6, 6, 6, 6, 6, 6}));
}

struct TimeCase {
  // Positive is late and negative early, at 30 ticks to the second.
  int difference;  // clockTicks minus the scheduled time
  // Picks the wording, 0 or 1: on time is 17 or 18, late 13 or 14, early 15 or 16.
  int variant;
  // The amount comes first, then late or early; beyond 3600 ticks nothing is said.
  std::vector<int> voices;
};

// Several rows sit on the edge of a band, which belongs to the smaller difference: -450 is still
// on time but 451 is not, 3150 gives 11 and 3151 gives 12, 3600 is called and 3601 is silent.
TEST(Timekanko, WordsForTheDifferenceAndWhetherLateOrEarly) {
  const TimeCase cases[] = {
      {0, 0, {17}},        {-450, 1, {18}},     {451, 0, {6, 13}},
      {-900, 1, {6, 16}},  {1200, 1, {7, 14}},  // 40 s late: "45 s", then late
      {-1201, 0, {7, 15}}, {1800, 0, {8, 13}},  {2250, 0, {9, 13}},
      {2700, 0, {10, 13}}, {3150, 0, {11, 13}}, {3151, 0, {12, 13}},
      {3600, 1, {12, 14}}, {3601, 0, {}},       {-3601, 1, {}},
  };
  for (const TimeCase& c : cases) {
    StationRig rig;
    rig.state.clockTicks = 500000;
    Timekanko(rig.context, 500000 - c.difference, c.variant);
    EXPECT_EQ(rig.queuedCallouts(), c.voices) << c.difference;
  }
}

TEST(Timecheck, CallsEveryStretchTheTrainIsInWithTheSecondVariant) {
  StationRig rig;
  rig.state.clockTicks = 10000;
  rig.state.videoFrame = 50;
  // Due 1200 ticks before the clock, so this row gives 7 and 14; the third row, due exactly now,
  // adds 18.
  rig.line.timeChecks.push_back({40, 60, 10000 - 1200});
  rig.line.timeChecks.push_back({50, 60, 0});  // ends exclusive
  rig.line.timeChecks.push_back({10, 70, 10000});
  Timecheck(rig.context, 0);
  EXPECT_EQ(rig.queuedCallouts(), (std::vector<int>{7, 14, 18}));
}

// A row holds station, moment and number. A small number is the voice itself, while 21000 is a
// scheduled time: at clock 20000 it gives 7 and 15. Doors closed and first power put 19 and 20
// ahead of their rows; stopped adds nothing.
TEST(StationCallout, RowsOfTheLastStationForTheMoment) {
  StationRig rig;
  rig.state.lastStation = 1;
  rig.state.clockTicks = 20000;
  rig.line.stationKankos = {
      {1, 2, 7},      // doors closed
      {1, 2, 21000},  // a time call-out, variant 0: 1000 ticks early
      {0, 2, 8},      // another station
      {1, 3, 9},      // first power
      {1, 4, 5},      // stopped
  };
  stationCallout(rig.context, StationMoment::DoorsClosed);
  EXPECT_EQ(rig.queuedCallouts(), (std::vector<int>{19, 7, 7, 15}));
  rig.clearQueue();
  stationCallout(rig.context, StationMoment::FirstPower);
  EXPECT_EQ(rig.queuedCallouts(), (std::vector<int>{20, 9}));
  rig.clearQueue();
  stationCallout(rig.context, StationMoment::Stopped);
  EXPECT_EQ(rig.queuedCallouts(), (std::vector<int>{5}));
}

// 999 in a station row acts as the call-out key: here the signal in view.
TEST(StationCallout, NineHundredNinetyNinePressesTheCalloutKey) {
  StationRig rig;
  rig.state.lastStation = 0;
  rig.state.signalImage = 18;
  rig.line.stationKankos = {{0, 0, 999}};
  stationCallout(rig.context, StationMoment::DoorsOpened);
  EXPECT_EQ(rig.queuedCallouts(), (std::vector<int>{1}));
}

class CalloutKey : public testing::Test {
 protected:
  CalloutKey() {
    rig.vehicle.driveSoundCount = 3;
    rig.line.envSounds = {"a.wav", "b.wav"};
    // The empty name gives object 1 a place in the list but no voice, which forces the fall-back
    // to the signal.
    rig.line.otherKankos = {"o0.wav", "", "o2.wav"};
    rig.line.limitKankos = {"l0.wav", "l1.wav"};
    rig.state.speed = 40;
  }
  // Emptying the queue first makes the result this press alone. The marker lastCalled is kept, so
  // a second press still knows what the first one called.
  std::vector<VoiceRef> press() {
    rig.clearQueue();
    pressCalloutKey(rig.context);
    return rig.queued();
  }
  StationRig rig;
  // Must stay below rig: members are initialised in order of declaration, and this one binds to
  // rig.state.
  DriveState& s = rig.state;
};

TEST_F(CalloutKey, ALimitIsCalledOnceUntilANewObjectComesIntoView) {
  s.limitCalloutReady = true;
  s.limitCalloutIndex = 1;
  EXPECT_EQ(press(), (std::vector<VoiceRef>{{VoiceList::Limit, 1}}));
  // The marker: drive sounds 3, environment sounds 2, call-outs 22.
  EXPECT_EQ(s.lastCalled, 1 + 3 + 2 + 22);
  s.signalImage = 2;
  EXPECT_EQ(press(), (std::vector<VoiceRef>{{VoiceList::Callout, 5}})) << "the signal instead";
  // Resetting the marker has the effect of a new object in view; while it still holds 28, the
  // limit stays silent.
  s.lastCalled = -1;
  EXPECT_EQ(press(), (std::vector<VoiceRef>{{VoiceList::Limit, 1}}));
  s.speed = 0.4L;  // standing: no limit call-out
  // With the marker reset again, only the speed can hold the limit back.
  s.lastCalled = -1;
  EXPECT_EQ(press(), (std::vector<VoiceRef>{{VoiceList::Callout, 5}}));
}

TEST_F(CalloutKey, TheObjectInViewComesFirstWhenItHasAVoice) {
  s.limitCalloutReady = true;
  s.calloutObject = 2;
  EXPECT_EQ(press(), (std::vector<VoiceRef>{{VoiceList::Other, 2}}));
  EXPECT_TRUE(press().empty()) << "already called; the limit waits for no object in view";
  s.calloutObject = 1;  // no voice: the signal call-out
  s.signalImage = 29;
  EXPECT_EQ(press(), (std::vector<VoiceRef>{{VoiceList::Callout, 21}}));
  s.calloutObject = CalloutState::kTimeCheckObject;
  s.videoFrame = 5;
  // Frame 5 lies within 0 to 10 and the row is due at the present clock, hence 18.
  rig.line.timeChecks.push_back({0, 10, s.clockTicks});
  EXPECT_EQ(press(), (std::vector<VoiceRef>{{VoiceList::Callout, 18}}));
}

TEST_F(CalloutKey, SignalRowsAndTheLevelCrossingAhead) {
  s.signalImage = 4;
  s.signalInView = 7;
  s.signalCalloutNumber = 1;
  rig.line.kankoRows = {{0, "k0.wav"}, {1, "k1.wav"}};
  // Only rows of signal 7 count, so 12 is left out. The row with 0 in the middle is called before
  // the signal's own voices, 23 (22 call-outs plus number 1) and 2; those with 1 and 2 follow.
  rig.line.signalKankos = {{7, 0, 10}, {7, 1, 11}, {8, 2, 12}, {7, 2, 13}};
  EXPECT_EQ(press(), (std::vector<VoiceRef>{{VoiceList::Callout, 10},
                                            {VoiceList::Callout, 23},
                                            {VoiceList::Callout, 2},
                                            {VoiceList::Callout, 11},
                                            {VoiceList::Callout, 13}}));

  rig.line.crossings.resize(3);
  rig.line.crossings[2].crossVoice = 9;
  // Entries are indices into crossings, the front one being next. The press calls voice 9 of row
  // 2, moves 0 to the front and leaves -1 behind it.
  s.crossingQueue[0] = 2;
  s.crossingQueue[1] = 0;
  EXPECT_EQ(press(), (std::vector<VoiceRef>{{VoiceList::Callout, 9}}));
  EXPECT_EQ(s.crossingPending(), 0);
  EXPECT_EQ(s.crossingQueue[1], -1);
  s.speed = 0.4L;  // standing: the signal again, the crossing stays pending
  EXPECT_EQ(press().size(), 5u);
  EXPECT_EQ(s.crossingPending(), 0);
}

}  // namespace
}  // namespace kestro
