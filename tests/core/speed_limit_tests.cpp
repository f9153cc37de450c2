// Speed limits and speed checks: the braking distance, the look-ahead and its notices,
// the limit sign, and the ATS at check points and check stretches.
#include <gtest/gtest.h>

#include <limits>

#include "core/limit_lookahead.h"
#include "station_rig.h"

namespace kestro {
namespace {

using test::StationRig;

struct BrakingCase {
  int target;
  long double speed;
  std::int64_t cm;
};

TEST(NeededBrakingDistance, ToALowerSpeedAndToAHigherOne) {
  const BrakingCase cases[] = {
      {60, 100, 39600},   // rounded(160 x 40 / 21.6 + 100) = 396 m
      {10, 10.5L, 1100},  // 20.5 x 0.5 / 21.6 + 10.5 = 10.97 m
      {120, 45, 9000},    // a higher limit: 2 m per km/h
      {45, 45, 9000},
      {90, 44.5L, 9000},  // 44.5 rounds away from zero
      {50, -10, -2000},   // rolling back
      // A speed absurd data made huge: the end of the range, not an overflow.
      {0, 2e9L, std::numeric_limits<std::int64_t>::max()},
      {50, -1e17L, std::numeric_limits<std::int64_t>::min()},
  };
  for (const BrakingCase& c : cases)
    EXPECT_EQ(neededBrakingDistance(c.target, c.speed), c.cm) << c.target << " " << c.speed;
}

class Limits : public testing::Test {
 protected:
  Limits() {
    s.position = 100000;
    s.speed = 100;
  }
  SpeedLimitRow& addLimit(int speed, std::int64_t distance, int pattern = 0) {
    SpeedLimitRow row;
    row.limitSpeed = speed;
    row.limitDistance = distance;
    row.limitPattern = pattern;
    rig.line.speedLimits.push_back(row);
    return rig.line.speedLimits.back();
  }
  SpeedCheck1Row& addCheck(int notice, int check, std::int64_t distance, int signal) {
    SpeedCheck1Row row;
    row.noticeSpeed = notice;
    row.checkSpeed = check;
    row.checkDistance = distance;
    row.checkSignal = signal;
    rig.line.speedChecks1.push_back(row);
    return rig.line.speedChecks1.back();
  }
  void tick() { checkSpeedLimits(rig.context); }

  StationRig rig;
  DriveState& s = rig.state;
};

// At 100 km/h a 60 km/h limit needs 396 m: its notice appears once less remains, with the
// distance rounded to the metre, ties to even.
TEST_F(Limits, TheNoticeAppearsWithinTheBrakingDistance) {
  addLimit(80, 90000);  // behind the train
  addLimit(60, 100000 + 39600);
  tick();
  EXPECT_EQ(s.limitsAhead[0].index, 1);
  EXPECT_EQ(s.limitsAhead[0].distance, 39600);
  EXPECT_EQ(s.limitsAhead[0].neededDistance, 39600);
  EXPECT_FALSE(s.limitNotice.present());
  EXPECT_FALSE(s.limitsAhead[1].active);

  const std::pair<std::int64_t, int> distances[] = {{39599, 396}, {39550, 396}, {39450, 394}};
  for (const auto& [cm, metres] : distances) {
    s.position = 100000 + 39600 - static_cast<long double>(cm);
    tick();
    EXPECT_EQ(s.limitNotice, (Notice{60, metres})) << cm;
  }
}

TEST_F(Limits, TheNoticeAfterNextComesFromTheLimitOrTheCheckAfterNext) {
  rig.line.signals.resize(3);
  addLimit(60, 110000);
  addLimit(40, 115000);
  addLimit(30, 200000);  // far ahead
  tick();
  EXPECT_EQ(s.limitNotice, (Notice{60, 100}));
  EXPECT_EQ(s.furtherNotice, 40);
  EXPECT_TRUE(s.limitsAhead[2].active);
  EXPECT_FALSE(s.checkNotice.present());

  // Checks take part only while their signal shows stop.
  addCheck(25, 30, 105000, 2);
  addCheck(15, 20, 112000, 2);
  signalStateFor(s, 2).aspect = 3;
  tick();
  EXPECT_FALSE(s.checksAhead[0].active);
  EXPECT_EQ(s.furtherNotice, 40);
  signalStateFor(s, 2).aspect = 0;
  tick();
  EXPECT_EQ(s.checkNotice, (Notice{25, 50}));
  EXPECT_EQ(s.furtherNotice, 15);
}

// The limit whose notice is pending can be called out, by the pattern of its board: once,
// until the next limit's notice.
TEST_F(Limits, TheCalloutKeyCallsTheLimitWhoseNoticeIsPending) {
  rig.line.limitKankos = {"l0.wav", "l1.wav", "l2.wav"};
  addLimit(60, 100000 + 39600, 1);
  addLimit(40, 200000, 2);
  const auto press = [&] {
    rig.clearQueue();
    pressCalloutKey(rig.context);
    return rig.queued();
  };
  tick();
  EXPECT_FALSE(s.limitCalloutReady) << "no notice yet";
  EXPECT_TRUE(press().empty());

  s.position += 100;
  tick();
  EXPECT_TRUE(s.limitCalloutReady);
  EXPECT_FALSE(s.checkCalloutReady);
  EXPECT_EQ(s.limitCalloutIndex, 1);
  EXPECT_EQ(press(), (std::vector<VoiceRef>{{VoiceList::Limit, 1}}));
  EXPECT_TRUE(press().empty()) << "called once";

  s.position = 200000 - 1000;
  tick();
  EXPECT_EQ(s.limitCalloutIndex, 2);
  EXPECT_EQ(press(), (std::vector<VoiceRef>{{VoiceList::Limit, 2}})) << "a new limit";
  s.position = 200001;
  tick();
  EXPECT_FALSE(s.limitCalloutReady);

  // A pattern without a voice leaves the key to the signal.
  addLimit(30, 200001 + 1000, 3);
  tick();
  EXPECT_TRUE(s.limitNotice.present());
  EXPECT_FALSE(s.limitCalloutReady);
}

TEST_F(Limits, WithAtsOffTheNoticesStillAppearAndNoCheckBrakes) {
  s.atsActive = false;
  rig.vehicle.atsTime = 4;
  rig.line.signals.resize(2);  // signal 1 shows stop
  addLimit(60, 110000);
  addCheck(25, 30, 105000, 1);
  tick();
  EXPECT_EQ(s.limitNotice, (Notice{60, 100}));
  EXPECT_EQ(s.checkNotice, (Notice{25, 50}));
  s.position = 105001;
  tick();
  EXPECT_FALSE(s.atsAlarm);
  EXPECT_EQ(s.limitNotice, (Notice{60, 50}));
}

struct CheckCase {
  const char* what;
  bool atsActive;
  int signalAspect;  // -1: the check names no signal
  long double speed;
  bool alarm;
  bool passed;
};

class SpeedCheckPoint : public Limits, public testing::WithParamInterface<CheckCase> {};

TEST_P(SpeedCheckPoint, PassedTooFastRaisesTheAlarm) {
  const CheckCase& c = GetParam();
  rig.vehicle.atsTime = 4;
  rig.line.signals.resize(2);
  signalStateFor(s, 1).aspect = c.signalAspect < 0 ? 0 : c.signalAspect;
  addCheck(45, 45, 99999, c.signalAspect < 0 ? 0 : 1);
  s.atsActive = c.atsActive;
  s.speed = c.speed;
  tick();
  EXPECT_EQ(s.atsAlarm, c.alarm);
  EXPECT_EQ(s.atsAlarmTicks, c.alarm ? 40 : 0) << "as if the warning time had run out";
  EXPECT_EQ(rowFlag(s.speedChecksPassed, 0), c.passed);
  // A passed check is not tested again.
  s.atsAlarm = false;
  tick();
  EXPECT_EQ(s.atsAlarm, c.alarm && !c.passed);
}

INSTANTIATE_TEST_SUITE_P(Limits, SpeedCheckPoint,
                         testing::Values(CheckCase{"too fast", true, -1, 45.01L, true, true},
                                         CheckCase{"at the check speed", true, -1, 45, false, true},
                                         CheckCase{"too fast at a stop signal", true, 0, 50, true,
                                                   true},
                                         CheckCase{"signal at proceed", true, 3, 50, false, false},
                                         CheckCase{"ATS off", false, -1, 80, false, false}),
                         [](const testing::TestParamInfo<CheckCase>& param) {
                           std::string name = param.param.what;
                           for (char& ch : name)
                             ch = ch == ' ' ? '_' : ch;
                           return name;
                         });

TEST_F(Limits, ACheckStretchShowsOnTheCabDisplayAndChecksTheSpeed) {
  rig.vehicle.panelLayout.cabSignalSpeeds = {0, 25, 45, 75};
  rig.vehicle.panelLayout.cabSignalSpeedCount = 4;
  SpeedCheck2Row row;
  row.checkSpeed = 45;
  row.fromPos = 100;
  row.toPos = 200;
  rig.line.speedChecks2.push_back(row);
  s.videoFrame = 150;
  s.speed = 40;
  s.atsTargetSpeed = 999;
  tick();
  EXPECT_TRUE(s.cabSpeedVisible);
  EXPECT_EQ(s.cabSpeedShown, 45);
  EXPECT_EQ(s.cabSpeedFrame, 2);
  EXPECT_FALSE(s.atsAlarm);
  s.speed = 46;
  tick();
  EXPECT_TRUE(s.atsAlarm);

  // Outside the stretch the target speed of the ATS shows instead, when the list has it.
  s.atsAlarm = false;
  s.videoFrame = 300;
  s.atsTargetSpeed = 25;
  tick();
  EXPECT_EQ(s.cabSpeedShown, 25);
  EXPECT_FALSE(s.atsAlarm);
  EXPECT_EQ(s.atsTargetSpeed, 25);
  s.atsTargetSpeed = 30;  // not in the list: nothing shown
  tick();
  EXPECT_FALSE(s.cabSpeedVisible);
  EXPECT_EQ(s.atsTargetSpeed, 999);
}

// Without check stretches a stop expectation lasts only for the tick that set it.
TEST_F(Limits, WithoutCheckStretchesTheTargetSpeedReturnsToNone) {
  s.atsTargetSpeed = 998;
  tick();
  EXPECT_EQ(s.atsTargetSpeed, 999);
  s.atsTargetSpeed = 998;
  s.atsActive = false;
  tick();
  EXPECT_EQ(s.atsTargetSpeed, 998);
}

TEST_F(Limits, TheLimitSignSteadyBlinkingAndAdvance) {
  SpeedLimitRow& first = addLimit(60, 90000, 4);
  first.fromPos = 1000;
  first.toPos = 1500;
  first.releasePattern = 9;
  SpeedLimitRow& second = addLimit(60, 300000, 5);  // same speed, other picture
  second.fromPos = 2000;
  second.toPos = 2100;
  second.releasePattern = 8;
  s.speed = 30;
  s.videoFrame = 1200;
  tick();
  EXPECT_TRUE(s.limitSignVisible);
  EXPECT_FALSE(s.limitSignBlink);
  EXPECT_EQ(s.limitSignShown, 4);

  s.videoFrame = 1600;  // beyond the stretch: nothing
  tick();
  EXPECT_FALSE(s.limitSignVisible);
  EXPECT_EQ(s.limitSignShown, 0);

  s.videoFrame = 2150;  // beyond the second stretch, within 200 after its beginning
  tick();
  EXPECT_TRUE(s.limitSignVisible);
  EXPECT_EQ(s.limitSignShown, 8);

  // A pending notice: the next limit's picture, blinking every 10 ticks.
  s.position = 300000 - 5000;
  s.tickCount = 20;
  tick();
  EXPECT_TRUE(s.limitSignBlink);
  EXPECT_EQ(s.limitSignShown, 5);
  EXPECT_TRUE(s.limitSignVisible);
  s.tickCount = 25;
  tick();
  EXPECT_FALSE(s.limitSignVisible);
  s.tickCount = 27;
  tick();
  EXPECT_FALSE(s.limitSignVisible);
  s.tickCount = 30;
  tick();
  EXPECT_TRUE(s.limitSignVisible);
}

}  // namespace
}  // namespace kestro
