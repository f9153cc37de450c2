// The station rules tick by tick: arrival in the window, the doors and their sounds, the
// departure sequence from the timetable, passing points, the over-run and approach
// alarms and the end of the line.
#include <gtest/gtest.h>

#include <functional>

#include "station_rig.h"

namespace kestro {
namespace {

using test::StationRig;

// A: first station; B: passing point with a station sound; C: a stop with an arrival
// sound of 5 s and a departure sound of 10 s; D: the last station.
class StationStop : public testing::Test {
 protected:
  StationStop() {
    rig.addStation("A", 0, 5000, 100);
    rig.addStation("B", 1, 20000, 500).stationSound = 5;
    StationData& c = rig.addStation("C", 0, 50000, 100);
    c.arrivalSound = 1;
    c.departureSound = 2;
    StationData& d = rig.addStation("D", 0, 90000, 100);
    d.arrivalSound = 3;
    d.departureSound = 4;
    rig.seconds = {{1, 5}, {2, 10}, {3, 4}, {4, 10}};
    for (int kind = 0; kind <= 5; ++kind)
      rig.line.stationKankos.push_back({2, kind, 30 + kind});
    rig.line.kankoRows.resize(14);  // voices 22 .. 35
    for (auto& row : rig.line.kankoRows)
      row.fileName = "v.wav";
    s.clockTicks = 100000;
    s.position = 49990;
    s.targetStation = 2;
    s.stopTargetPos = 50000;
    s.lastDepartedStation = 1;
  }

  // Ticks of one clock tick each until the condition holds; the clock then.
  int tickUntil(const std::function<bool()>& done, int limit = 5000) {
    for (int n = 0; n < limit && !done(); ++n)
      rig.tick(1);
    return s.clockTicks;
  }

  void arriveAtC() {
    s.speed = 0.05L;
    rig.tick();
  }

  StationRig rig;
  DriveState& s = rig.state;
};

TEST_F(StationStop, TheConductorOpensTheDoorsOnlyBelowAWalkingPace) {
  s.speed = 0.2L;  // stopped (rounds to 0), yet not slow enough for the doors
  rig.tick();
  EXPECT_EQ(rig.shown().stationText, "ただいま C");
  EXPECT_EQ(s.lastStation, 2);
  EXPECT_EQ(s.stopMarkerImage, 3);
  EXPECT_FALSE(s.doorsOpen);
  EXPECT_TRUE(s.doorPilotLamp);
  EXPECT_EQ(rig.sound.started(StationRig::kDoorOpen), 0);

  arriveAtC();
  EXPECT_TRUE(s.doorCommand);
  EXPECT_TRUE(s.doorsOpen);
  EXPECT_FALSE(s.doorPilotLamp);
  EXPECT_EQ(rig.sound.started(StationRig::kDoorOpen), 1);
  EXPECT_EQ(rig.sound.started(StationRig::kEnv + 1), 1);  // arrival sound
  EXPECT_EQ(s.dwellStartClock, s.clockTicks);
  EXPECT_TRUE(s.departureCallPending);
  EXPECT_TRUE(s.stationFlags[2].stopHandled);
  // Stopped (kind 4), then doors opened (kind 0).
  EXPECT_EQ(rig.queuedCallouts(), (std::vector<int>{34, 30}));
}

// The departure sound starts its length before the departure time, but not before the
// arrival sound has had its 5 s; the doors close once the departure time has passed and
// the departure sound has had its 10 s.
struct TimetableCase {
  int departAfterArrival;  // clockTicks from the arrival to the departure time
  int departureBegins;     // clockTicks after the arrival
  int doorsClose;
};

class Timetable : public StationStop, public testing::WithParamInterface<TimetableCase> {};

TEST_P(Timetable, DepartureSoundAndDoorsFollowTheClock) {
  const TimetableCase& c = GetParam();
  const int arrival = s.clockTicks + 3;
  rig.line.stations[2].departTime = arrival + c.departAfterArrival;
  arriveAtC();
  ASSERT_EQ(s.dwellStartClock, arrival);
  rig.clearQueue();

  EXPECT_EQ(tickUntil([&] { return s.stationFlags[2].departureBegun; }),
            arrival + c.departureBegins);
  EXPECT_EQ(rig.sound.started(StationRig::kEnv + 2), 1);
  EXPECT_EQ(s.targetStation, 3);
  EXPECT_EQ(s.stopTargetPos, 90000);
  EXPECT_EQ(s.stopDistance, 10) << "the fast step measures to the new target";
  EXPECT_EQ(rig.shown().departedStationText, "C");
  EXPECT_EQ(rig.shown().nextStopText, "D");
  EXPECT_FALSE(s.departureMarkerShown);
  EXPECT_EQ(s.dwellStartClock, s.clockTicks);
  EXPECT_TRUE(s.doorsOpen);
  EXPECT_EQ(rig.queuedCallouts(), (std::vector<int>{31}));

  EXPECT_EQ(tickUntil([&] { return s.stationFlags[2].doorsClosedHere; }), arrival + c.doorsClose);
  EXPECT_FALSE(s.doorCommand);
  EXPECT_TRUE(s.doorsOpen) << "closing until the door sounds are over";
  EXPECT_EQ(rig.sound.started(StationRig::kDoorClose), 1);
  EXPECT_FALSE(rig.sound.playing(StationRig::kEnv + 1)) << "arrival sound stopped";
  EXPECT_EQ(rig.queuedCallouts(), (std::vector<int>{31, 35}));

  rig.tick();
  EXPECT_TRUE(s.doorsOpen);
  rig.sound.finish(StationRig::kDoorOpen);
  rig.sound.finish(StationRig::kDoorClose);
  rig.tick();
  EXPECT_FALSE(s.doorsOpen);
  EXPECT_TRUE(s.doorPilotLamp);
  EXPECT_EQ(rig.sound.started(StationRig::kDepSign), 1);
  EXPECT_EQ(s.lastDepartedStation, 2);
  // The departure call-out, then the rows of kind 2.
  EXPECT_EQ(rig.queuedCallouts(), (std::vector<int>{31, 35, 19, 32}));
}

INSTANTIATE_TEST_SUITE_P(StationStop, Timetable,
                         testing::Values(
                             // Late: the arrival sound holds the departure back.
                             TimetableCase{200, 151, 151 + 301},
                             // Early: the departure sound ends at the departure time.
                             TimetableCase{1000, 1000 - 299, 1000 - 299 + 301}));

// A header may claim up to 2^31 - 1 seconds: 30 times that still holds the departure back.
TEST_F(StationStop, AnArrivalSoundOfAbsurdLengthHoldsTheDepartureBack) {
  rig.seconds[1] = 100000000;
  rig.line.stations[2].departTime = s.clockTicks + 100;
  arriveAtC();
  ASSERT_TRUE(s.doorsOpen);
  for (int n = 0; n < 100; ++n)
    rig.tick();
  EXPECT_FALSE(s.stationFlags[2].departureBegun);
  EXPECT_EQ(s.targetStation, 2);
}

TEST_F(StationStop, APassingPointKeepsTheTargetAndPlaysItsStationSound) {
  s.position = 20000;
  s.speed = 0;
  s.stationWord = StationWord::kNext;  // "次は B通過"
  s.stationWordStation = 1;
  rig.tick();
  EXPECT_TRUE(rig.sound.looping(StationRig::kEnv + 5));
  EXPECT_EQ(rig.shown().stationText, "次は B通過");
  EXPECT_EQ(s.targetStation, 2);
  EXPECT_FALSE(s.stationFlags[1].inWindow);
  EXPECT_FALSE(s.doorsOpen);

  s.position = 25000;
  rig.tick();
  EXPECT_EQ(rig.shown().stationText, "次は C停車");
  EXPECT_EQ(s.stationMonitorImage, 2);
  EXPECT_EQ(s.stopMarkerImage, 0);
  EXPECT_FALSE(rig.sound.playing(StationRig::kEnv + 5)) << "outside every window";

  s.position = 10000;
  rig.tick();
  EXPECT_EQ(rig.shown().stationText, "次は B通過");
}

TEST_F(StationStop, NextStationTextsByKind) {
  rig.line.stations[2].kind = 2;
  s.position = 25000;
  rig.tick();
  EXPECT_EQ(rig.shown().stationText, "次は C停車2");
  rig.line.stations[2].kind = 3;
  rig.tick();
  EXPECT_EQ(rig.shown().stationText, "案内");
}

// Beyond the last station's window there is no next station to name: the text and the
// pictures stay as that station left them, and only its window is left.
TEST_F(StationStop, BeyondTheLastWindowNoStationIsNamed) {
  s.position = 95000;
  s.targetStation = 3;
  s.stopTargetPos = 90000;
  s.stationWord = StationWord::kAt;  // "ただいま D"
  s.stationWordStation = 3;
  s.stationMonitorImage = 3;
  s.stopMarkerImage = 4;
  s.stationFlags[3].inWindow = true;
  rig.tick();
  EXPECT_EQ(rig.shown().stationText, "ただいま D");
  EXPECT_EQ(s.stationMonitorImage, 3);
  EXPECT_EQ(s.stopMarkerImage, 4);
  EXPECT_FALSE(s.stationFlags[3].inWindow);
}

// Standing at the last station with the doors open, the drive ends once the arrival
// sound is over, whether the departure time is still ahead or already past (a late
// arrival, where the departure step finds no next stop and must not hold the end back).
class EndOfLine : public StationStop, public testing::WithParamInterface<int> {};

TEST_P(EndOfLine, EndsOnceTheArrivalSoundIsOver) {
  s.position = 90000;
  s.targetStation = 3;
  s.stopTargetPos = 90000;
  rig.line.stations[3].departTime = s.clockTicks + GetParam();
  s.speed = 0;
  rig.tick();
  ASSERT_TRUE(s.doorsOpen);
  for (int n = 0; n < 100; ++n) {
    s.stationWord = StationWord::kNone;
    rig.tick();
    ASSERT_EQ(rig.shown().stationText, "ただいま D") << "the station logic goes on every tick";
  }
  EXPECT_FALSE(s.driveEndRequested);
  EXPECT_FALSE(s.closeRequested);
  rig.sound.finish(StationRig::kEnv + 3);
  rig.tick();
  EXPECT_TRUE(s.driveEndRequested);
  EXPECT_TRUE(s.closeRequested);
  EXPECT_FALSE(s.stationFlags[3].departureBegun);
  EXPECT_EQ(s.targetStation, 3);
}

INSTANTIATE_TEST_SUITE_P(StationStop, EndOfLine, testing::Values(-5000, 100000));

TEST_F(StationStop, AStopWithoutDoorsDepartsAndEndsTheLine) {
  rig.line.stations[3].kind = 2;
  s.position = 90000;
  s.targetStation = 3;
  s.stopTargetPos = 90000;
  s.speed = 0;
  rig.tick();
  EXPECT_FALSE(s.doorsOpen);
  EXPECT_TRUE(s.stationFlags[3].stopHandled);
  EXPECT_EQ(rig.sound.started(StationRig::kEnv + 3), 1);
  EXPECT_FALSE(s.closeRequested);
  rig.sound.finish(StationRig::kEnv + 3);
  rig.tick();
  EXPECT_TRUE(s.closeRequested);
}

TEST_F(StationStop, OneManTheDriverWorksTheDoors) {
  rig.line.oneMan = 1;
  rig.line.stations[2].doorSoundChance = 100;
  rig.line.stations[2].departTime = s.clockTicks + 400;
  s.speed = 0;
  rig.tick();
  EXPECT_FALSE(s.doorsOpen);
  EXPECT_TRUE(s.stationFlags[2].oneManCallDone);
  EXPECT_EQ(rig.queuedCallouts(), (std::vector<int>{34}));
  rig.tick();
  EXPECT_EQ(rig.queuedCallouts(), (std::vector<int>{34})) << "called once";

  Door_operate(rig.context);
  EXPECT_TRUE(s.doorsOpen);
  EXPECT_EQ(rig.sound.started(StationRig::kDoorOpen), 1) << "chance 100 beats every roll";
  rig.tick();
  EXPECT_TRUE(s.stationFlags[2].stopHandled);
  EXPECT_EQ(rig.sound.started(StationRig::kEnv + 1), 1);
  EXPECT_EQ(s.targetStation, 3) << "the next target at once";
  rig.sound.finish(StationRig::kEnv + 1);
  rig.tick();
  EXPECT_EQ(rig.shown().carsText, "乗車終了");

  tickUntil([&] { return s.stationFlags[2].departureBegun; });
  EXPECT_EQ(rig.sound.started(StationRig::kEnv + 2), 1);
  for (int n = 0; n < 1000; ++n)
    rig.tick(1);
  EXPECT_TRUE(s.doorsOpen) << "only the driver closes them";
  EXPECT_TRUE(s.doorCommand);
}

TEST_F(StationStop, OneManDoorSoundsOnlyWhenTheChanceBeatsTheRoll) {
  rig.line.oneMan = 1;
  rig.line.stations[2].doorSoundChance = -1;
  s.speed = 0;
  rig.tick();
  Door_operate(rig.context);
  EXPECT_TRUE(s.doorsOpen);
  EXPECT_EQ(rig.sound.started(StationRig::kDoorOpen), 0);
  EXPECT_GE(s.doorRoll, 0);
  EXPECT_LE(s.doorRoll, 99);
}

TEST_F(StationStop, DoorsCloseWhenTheTrainMovesOffWithThemOpen) {
  arriveAtC();
  ASSERT_TRUE(s.doorCommand);
  s.speed = 5;
  rig.tick();
  EXPECT_TRUE(s.doorCommand);
  s.speed = -5.1L;
  rig.tick();
  EXPECT_FALSE(s.doorCommand);
  EXPECT_EQ(rig.sound.started(StationRig::kDoorClose), 1);
}

TEST_F(StationStop, DoorsOpenOnlyAtRest) {
  s.position = 30000;  // in no window
  s.speed = 0.1L;
  Door_operate(rig.context);
  EXPECT_FALSE(s.doorsOpen);
  s.speed = 0.09L;
  Door_operate(rig.context);
  EXPECT_TRUE(s.doorsOpen);
  EXPECT_FALSE(s.doorPilotLamp);
}

TEST_F(StationStop, TheOverrunApologyPlaysOncePerStation) {
  rig.line.announcements.push_back({6, 0, 0, 0});
  s.position = 50200;  // past C's window
  s.speed = 0.5L;
  rig.tick();
  EXPECT_EQ(rig.sound.started(StationRig::kEnv + 6), 1);
  EXPECT_TRUE(s.stationFlags[1].overrunAnnounced);
  rig.tick();
  EXPECT_EQ(rig.sound.started(StationRig::kEnv + 6), 1);
}

// A window of one position: 1 cm short is outside it, and still short of the stop point.
TEST_F(StationStop, OneCentimetreShortOfAWindowWithoutTolerance) {
  rig.line.announcements.push_back({6, 0, 0, 0});
  rig.line.stations[2].stopTolerance = 0;
  rig.line.stations[2].frontMarkDistance = rig.line.stations[2].rearMarkDistance = 50000;
  s.position = 49999;
  s.speed = 0;
  rig.tick();
  EXPECT_FALSE(s.doorsOpen);
  EXPECT_EQ(rig.sound.started(StationRig::kEnv + 6), 0);
  s.position = 50000;
  rig.tick();
  EXPECT_TRUE(s.doorsOpen);
}

// 72 km/h needs 72 / 5 x 72 / 3.6 = 288 m at 2.5 km/h/s: the alarm sounds once less than
// 288 + 125 m remain.
TEST_F(StationStop, TheApproachAlarmSoundsWhenTheStopComesTooClose) {
  s.position = 0;
  s.speed = 72;
  s.stopTargetPos = 41310;
  rig.tick();
  EXPECT_EQ(rig.sound.started(StationRig::kStopAlarm), 0);
  s.stopTargetPos = 41290;
  s.tickCount = 9;
  rig.tick();
  EXPECT_TRUE(rig.sound.playing(StationRig::kStopAlarm));
  EXPECT_TRUE(s.stopAlertLamp) << "on at a multiple of 10 ticks";
  s.tickCount = 14;
  rig.tick();
  EXPECT_FALSE(s.stopAlertLamp) << "off at an odd multiple of 5";
  EXPECT_EQ(rig.sound.started(StationRig::kStopAlarm), 1) << "not restarted while playing";
  s.speed = 0.9L;
  rig.tick();
  EXPECT_FALSE(rig.sound.playing(StationRig::kStopAlarm));
  EXPECT_FALSE(s.stopAlertLamp);
}

// The drive begins at the first station with the doors open and the pilot lamp off: the
// departure sequence there closes them, and the closing completes.
TEST_F(StationStop, DoorsThatStartOpenAtTheFirstStationClose) {
  s.position = 5000;
  s.targetStation = 0;
  s.stopTargetPos = 5000;
  s.lastDepartedStation = 0;
  s.doorsOpen = s.doorCommand = true;
  s.doorPilotLamp = false;
  rig.line.stations[0].departTime = s.clockTicks + 600;
  s.speed = 0;
  rig.tick();
  EXPECT_TRUE(s.stationFlags[0].stopHandled);
  EXPECT_EQ(rig.sound.started(StationRig::kEnv), 1) << "the first sound of the line";
  EXPECT_EQ(s.lastDepartedStation, 0) << "no closing completed that never began";
  tickUntil([&] { return s.stationFlags[0].doorsClosedHere; });
  EXPECT_EQ(s.targetStation, 2);
  rig.sound.finish(StationRig::kDoorClose);
  rig.tick();
  EXPECT_FALSE(s.doorsOpen);
  EXPECT_EQ(s.lastDepartedStation, 1);
}

}  // namespace
}  // namespace kestro
