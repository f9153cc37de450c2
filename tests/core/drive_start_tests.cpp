// The start of a drive at the first station: station 0 is the stop target, and the door
// pilot lamp shows the doors as they stand, so the first ticks neither apologise for an
// over-run nor complete a closing that never began.
#include <gtest/gtest.h>

#include "drive/drive_session.h"
#include "drive/drive_trace.h"
#include "station_rig.h"

namespace kestro {
namespace {

using test::StationRig;

struct StartCase {
  int firstKind;
  bool doorsOpen;
};

class DriveStart : public testing::TestWithParam<StartCase> {};

TEST_P(DriveStart, StationZeroIsTheTargetAndThePilotLampShowsTheDoors) {
  StationRig rig;
  rig.texts.ticksPerSecond = 30;
  rig.line.announcements.push_back({6, 0, 0, 0});
  // A 20 s departure sound: the drive begins 600 clock ticks before the departure.
  rig.addStation("A", GetParam().firstKind, 5000, 100, 25200 * 30).departureSound = 1;
  rig.addStation("B", 0, 80000, 100, 25300 * 30);
  DriveSession session(DriveData{&rig.vehicle, &rig.line, &rig.texts, &rig.sound});
  const DriveLock lock = session.lock();
  DriveSetupInputs inputs;
  inputs.soundLength = [](int n) { return n == 1 ? 20 : 0; };
  session.initialiseDrive(lock, inputs);
  const DriveState& s = session.state(lock);
  EXPECT_EQ(s.targetStation, 0);
  EXPECT_EQ(s.stopTargetPos, 5000);
  EXPECT_EQ(s.doorsOpen, GetParam().doorsOpen);
  EXPECT_EQ(s.doorPilotLamp, !GetParam().doorsOpen);
  EXPECT_EQ(s.clockTicks, 25200 * 30 - 600);

  for (int step = 0; step < 3; ++step)
    session.MMTimer1Timer(lock);
  session.Timer1Timer(lock);
  EXPECT_EQ(s.stopDistance, 0) << "measured to station 0 before the first tick";
  EXPECT_EQ(rig.sound.started(StationRig::kEnv + 6), 0) << "no over-run apology";
  EXPECT_EQ(s.lastDepartedStation, 0) << "no closing completed";
  EXPECT_EQ(s.doorsOpen, GetParam().doorsOpen);
  // The clock starts as the departure sound must begin: the departure sequence runs
  // from the next tick, the first tick having begun the dwell.
  EXPECT_EQ(s.dwellStartClock, s.clockTicks);
  for (int step = 0; step < 3; ++step)
    session.MMTimer1Timer(lock);
  session.Timer1Timer(lock);
  EXPECT_TRUE(s.stationFlags[0].departureBegun);
  EXPECT_EQ(s.targetStation, 1);
}

INSTANTIATE_TEST_SUITE_P(DriveStart, DriveStart,
                         testing::Values(StartCase{0, true}, StartCase{2, false}));

// A drive starts from the state's defaults, whatever the state held before: a session
// started again after running shows every field as a fresh one does.
TEST(DriveStartAgain, EveryFieldIsAsInAFreshSession) {
  const auto start = [](StationRig& rig, DriveSession& session, const DriveLock& lock) {
    rig.texts.ticksPerSecond = 30;
    rig.addStation("A", 0, 5000, 100, 25200 * 30);
    rig.addStation("B", 0, 80000, 100, 25300 * 30);
    session.initialiseDrive(lock);
  };
  const auto fields = *selectTraceFields("");
  StationRig freshRig;
  DriveSession fresh(
      DriveData{&freshRig.vehicle, &freshRig.line, &freshRig.texts, &freshRig.sound});
  const DriveLock freshLock = fresh.lock();
  start(freshRig, fresh, freshLock);

  StationRig rig;
  DriveSession session(DriveData{&rig.vehicle, &rig.line, &rig.texts, &rig.sound});
  const DriveLock lock = session.lock();
  start(rig, session, lock);
  DriveState& s = session.state(lock);
  ViewState& v = session.view(lock);
  const ViewState& freshView = fresh.view(freshLock);
  s.brakeNotch = 0;
  s.powerNotch = 3;
  v.panelSurfaceTop = -100;
  v.infoText = "left over";
  s.closeRequested = true;
  s.atsTargetSpeed = 45;
  for (int tick = 0; tick < 20; ++tick) {
    for (int step = 0; step < 3; ++step)
      session.MMTimer1Timer(lock);
    session.Timer1Timer(lock);
  }
  ASSERT_NE(traceRow(0, s, v, fields), traceRow(0, fresh.state(freshLock), freshView, fields));
  session.initialiseDrive(lock);
  for (const TraceField* f : fields)
    EXPECT_EQ(traceValue(f->read(s, v)), traceValue(f->read(fresh.state(freshLock), freshView)))
        << f->name;
}

}  // namespace
}  // namespace kestro
