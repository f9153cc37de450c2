// ATS-P: targets, patterns, the service brake and its release.
#include <gtest/gtest.h>

#include <limits>

#include "core/signals_ats.h"
#include "safety_rig.h"

namespace kestro {
namespace {

int refreshes = 0;
void countRefresh(DriveContext&) {
  ++refreshes;
}

class AtsP : public testing::Test {
 protected:
  AtsP() {
    rig_.vehicle.atsType = AtsType::kAtsP;
    rig_.vehicle.brakeRate[0] = Fixed4(4.0L);
    rig_.line.signalSpeeds = {0, 25, 45, 65, 85};
    rig_.context.refreshHandles = &countRefresh;
    refreshes = 0;
    // Signal 0 at stop (type 2), its stop beacon at 100000 cm.
    rig_.addFixedSignal(2, 0, 0, 0, 0, 0);
    rig_.line.atsTargets.push_back({100000, 10, 0, 0, AtsTargetKind::kSignal});
  }

  // Steps 1 and 11 of the tick with the train at position (cm) and speed (km/h).
  void tickAt(long double position, long double speed) {
    s_.position = position;
    s_.speed = speed;
    updateAtspWorkingSpeeds(rig_.context);
    evaluateSignalsAndAts(rig_.context);
  }

  test::SafetyRig rig_;
  DriveState& s_ = rig_.state;
};

TEST_F(AtsP, PatternTowardsAStopSignal) {
  // 500 m before the beacon: sqrt(10^2 + 7.2 x 3.2 x 490) - 4 = 102.72, and the warning
  // pattern with 50 m: sqrt(100 + 23.04 x 450) - 4 = 98.31.
  tickAt(50000, 50);
  EXPECT_EQ(s_.atspTarget, 10);
  EXPECT_EQ(s_.atspDistance, 50000);
  EXPECT_EQ(s_.atspTop, 103);
  EXPECT_EQ(s_.atspWarn, 98);
  EXPECT_EQ(s_.atspState, AtspState::kClear);

  // At 98 km/h the warning pattern is reached: the pattern lamp and the tone. No brake
  // is demanded: the handle model is refreshed, the commands in effect are left alone.
  rig_.clearPending();
  tickAt(50000, 97.5L);
  EXPECT_EQ(s_.atspState, AtspState::kPatternApproach);
  EXPECT_TRUE(s_.atspPatternLamp);
  EXPECT_FALSE(s_.atspBrakeLamp);
  EXPECT_EQ(rig_.sound.calls, (std::vector<std::string>{"once 6"}));
  EXPECT_FALSE(s_.safetyServiceBrake);
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(s_.brakeDelayPending || s_.sapDelayPending || s_.eBrakeDelayPending ||
               s_.powerDelayPending);

  // 400 m before: the pattern is 91 (sqrt(100 + 23.04 x 390) - 4 = 91.32); at 92 km/h
  // the service brake applies, both lamps lit.
  rig_.clearPending();
  tickAt(60000, 92);
  EXPECT_EQ(s_.atspTop, 91);
  EXPECT_EQ(s_.atspState, AtspState::kBrakingToStop);
  EXPECT_TRUE(s_.safetyServiceBrake);
  EXPECT_TRUE(rig_.allPending());
  EXPECT_TRUE(s_.atspPatternLamp);
  EXPECT_TRUE(s_.atspBrakeLamp);
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(s_.brakeNotch, 0) << "the handle is the driver's";

  // Slower than the pattern the brake holds while the signal shows stop, down to a stop
  // before it; within 10 m of the beacon the pattern is the target speed itself.
  for (long double speed : {60.0L, 9.0L, 0.0L}) {
    tickAt(99500, speed);
    EXPECT_EQ(s_.atspTop, 10);
    EXPECT_EQ(s_.atspState, AtspState::kBrakingToStop);
    EXPECT_TRUE(s_.safetyServiceBrake);
  }
}

TEST_F(AtsP, TheResetReleasesTheBrakeAtAStopSignal) {
  tickAt(60000, 92);
  ASSERT_TRUE(s_.safetyServiceBrake);
  tickAt(99500, 0);
  // The signal clears in front of the standing train: the brake stays applied (a cleared
  // signal is a target only from the pattern approach, state 1).
  rig_.line.signals[0].fixedAspect = 4;
  tickAt(99500, 0);
  EXPECT_EQ(s_.atspState, AtspState::kBrakingToStop);
  EXPECT_NE(s_.atspTarget, 998);
  EXPECT_TRUE(s_.safetyServiceBrake);
  // The reset key (handle in emergency, standing) clears the demand; the next tick leaves
  // the brake state with the tone and the lamps out.
  s_.safetyServiceBrake = false;
  rig_.clearPending();
  rig_.sound.calls.clear();
  tickAt(99500, 0);
  EXPECT_EQ(s_.atspState, AtspState::kClear);
  EXPECT_FALSE(s_.safetyServiceBrake);
  EXPECT_FALSE(s_.atspPatternLamp);
  EXPECT_FALSE(s_.atspBrakeLamp);
  EXPECT_TRUE(rig_.allPending());
  EXPECT_EQ(rig_.sound.calls, (std::vector<std::string>{"once 6"}));
}

TEST_F(AtsP, ASupervisedLimitBrakesAndReleasesTenBelowItsTarget) {
  rig_.line.atsTargets = {
      {100000, 45, 0, 0, AtsTargetKind::kSupervisedLimit}};  // 45 km/h limit, target 55
  // 300 m before: sqrt(55^2 + 23.04 x 290) - 4 = 94.52.
  tickAt(70000, 100);
  EXPECT_EQ(s_.atspTarget, 55);
  EXPECT_EQ(s_.atspTop, 95);
  EXPECT_EQ(s_.atspState, AtspState::kBraking);
  EXPECT_TRUE(s_.safetyServiceBrake);

  // Down to 45 km/h the brake holds (45 is not below 55 - 10) ...
  tickAt(80000, 45.4L);
  EXPECT_EQ(s_.atspState, AtspState::kBraking);
  EXPECT_TRUE(s_.safetyServiceBrake);
  // ... and releases once the speed rounds below it; the brake in effect follows the
  // handle again.
  rig_.clearPending();
  tickAt(80000, 44.4L);
  EXPECT_EQ(s_.atspState, AtspState::kClear);
  EXPECT_FALSE(s_.safetyServiceBrake);
  EXPECT_TRUE(rig_.allPending());
}

TEST_F(AtsP, TheFirstRuleThatHoldsGivesTheState) {
  // Over the pattern without a brake: braking (state 3), not the pattern approach that
  // would hold too.
  tickAt(99000, 30);
  EXPECT_EQ(s_.atspState, AtspState::kBrakingToStop);
}

TEST_F(AtsP, TargetsBehindOrBeyondTheLookAheadLeaveTheWorkingSpeed) {
  rig_.line.atsTargets = {{10000, 10, 0, 0, AtsTargetKind::kSignal},
                          {200000, 10, 0, 0, AtsTargetKind::kSignal}};
  tickAt(20000, 70);
  EXPECT_EQ(s_.atspTop, 85);  // "[Speed_Signal]" entry 4
  EXPECT_EQ(s_.atspWarn, 80);
  EXPECT_EQ(s_.atspTarget, 80);
  EXPECT_EQ(s_.atspDistance, 0);
  EXPECT_EQ(s_.atspState, AtspState::kClear);
  tickAt(20000, 79.5L);
  EXPECT_EQ(s_.atspState, AtspState::kPatternApproach);
  tickAt(20000, 86);
  EXPECT_EQ(s_.atspState, AtspState::kBraking);
  EXPECT_TRUE(s_.safetyServiceBrake);
}

TEST_F(AtsP, BetweenStationsTheTimetableSetsTheWorkingSpeed) {
  StationData a;
  a.stopPointDistance = 1000;
  a.lineSpeedAfter = 60;
  StationData b;
  b.stopPointDistance = 500000;
  rig_.line.stations = {a, b};
  rig_.line.atsTargets.clear();
  tickAt(2000, 0);
  EXPECT_EQ(s_.atspTop, 65);
  EXPECT_EQ(s_.atspWarn, 60);
  // At a stopping point itself the line's speed applies.
  tickAt(1000, 0);
  EXPECT_EQ(s_.atspTop, 85);
}

// Working speeds at the ends of int keep their margin of 5 within int instead of
// overflowing; the target of a row behind the train follows the working speed.
TEST_F(AtsP, WorkingSpeedsAtTheEndsOfIntSaturate) {
  rig_.line.atsTargets = {{10000, 10, 0, 0, AtsTargetKind::kSignal}};
  rig_.line.signalSpeeds = {0, 25, 45, 65, std::numeric_limits<int>::min()};
  tickAt(20000, 0);
  EXPECT_EQ(s_.atspTop, std::numeric_limits<int>::min());
  EXPECT_EQ(s_.atspWarn, std::numeric_limits<int>::min());
  EXPECT_EQ(s_.atspTarget, std::numeric_limits<int>::min());
  StationData a;
  a.stopPointDistance = 1000;
  a.lineSpeedAfter = std::numeric_limits<int>::max();
  StationData b;
  b.stopPointDistance = 500000;
  rig_.line.stations = {a, b};
  tickAt(20000, 0);
  EXPECT_EQ(s_.atspTop, std::numeric_limits<int>::max());
  EXPECT_EQ(s_.atspWarn, std::numeric_limits<int>::max());
  EXPECT_EQ(s_.atspTarget, std::numeric_limits<int>::max() - 5);
}

TEST_F(AtsP, StationTargetUntilTheDoorsCloseAtDeparture) {
  rig_.line.atsTargets = {{100000, 10, 0, 1, AtsTargetKind::kStation}};
  s_.stationFlags.resize(2);
  tickAt(99950, 5);  // within 10 m: the pattern is 10, never below 1 here
  EXPECT_EQ(s_.atspTarget, 10);
  EXPECT_EQ(s_.atspTop, 10);
  // Standing, or once the doors were closed by the departure, the station is no target.
  tickAt(99950, 0);
  EXPECT_EQ(s_.atspDistance, 0);
  s_.stationFlags[1].doorsClosedHere = true;
  tickAt(99950, 5);
  EXPECT_EQ(s_.atspDistance, 0);
}

TEST_F(AtsP, OneManTheStationTargetEndsWhenTheDriverHasClosedTheDoorsAtDeparture) {
  rig_.line.oneMan = 1;
  rig_.line.atsTargets = {{100000, 10, 0, 1, AtsTargetKind::kStation}};
  s_.stationFlags.resize(2);
  struct Case {
    bool departureBegun;
    bool doorsOpen;
    bool target;
  };
  // Doors closed without a departure (the train never stopped here), or the departure
  // begun with the doors still open: the stop is still supervised.
  const Case cases[] = {{false, false, true}, {true, true, true}, {true, false, false}};
  for (const Case& c : cases) {
    s_.stationFlags[1].departureBegun = c.departureBegun;
    s_.doorsOpen = c.doorsOpen;
    tickAt(99000, 5);
    EXPECT_EQ(s_.atspDistance > 0, c.target) << c.departureBegun << c.doorsOpen;
  }
}

TEST_F(AtsP, AClearedSignalIsATargetOnlyForAStandingTrainInPatternApproach) {
  rig_.line.signals[0].fixedAspect = 4;
  tickAt(99000, 0);
  EXPECT_EQ(s_.atspDistance, 0) << "a clear signal is passed over";
  s_.atspState = s_.atspPrevState = AtspState::kPatternApproach;
  tickAt(99000, 0);
  EXPECT_EQ(s_.atspTarget, 998);
  EXPECT_EQ(s_.atspDistance, 1000);
  EXPECT_EQ(s_.atspState, AtspState::kPatternApproach);
}

TEST_F(AtsP, OutOfServiceNothingIsSupervised) {
  s_.atsActive = false;
  tickAt(60000, 120);
  EXPECT_EQ(s_.atspState, AtspState::kClear);
  EXPECT_FALSE(s_.safetyServiceBrake);
}

}  // namespace
}  // namespace kestro
