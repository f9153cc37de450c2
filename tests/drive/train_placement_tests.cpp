// Putting the train elsewhere on its line: a state saved into a slot of a real INI store
// and restored, and the station jump of the "Move" menu, on the fixture line (stations
// 始発駅 0, 中間駅 1, 通過駅 2 a pass, 終点 3).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "drive/drive_trace.h"
#include "drive/saved_slots.h"
#include "drive/saved_state.h"
#include "drive/virtual_clock.h"
#include "fixture_drive.h"
#include "platform/qt/qt_settings_store.h"
#include "playing_channels.h"
#include "route/speed_profile.h"
#include "scratch_dir.h"

namespace kestro {
namespace {

constexpr const char* kVehicle = "current_train.dat";

// Every traced field of the drive, to show that nothing was changed.
std::string everything(test::FixtureDrive& drive) {
  static const std::vector<const TraceField*> all = *selectTraceFields("");
  return traceRow(0, drive.state(), drive.session().view(drive.lock()), all);
}

void runFor(test::FixtureDrive& drive, std::int64_t ms) {
  VirtualClock clock(drive.session());
  clock.runUntil(drive.lock(), ms);
}

SavedState midway(const test::FixtureDrive& drive, int videoFrame, int speed) {
  const std::int64_t position = distanceAt(drive.line().speedProfile, videoFrame);
  return {drive.lineFileName(), 1, speed, videoFrame, 759500, position, 880};
}

class SavedSlots : public testing::Test {
 protected:
  test::ScratchDir dir_{"slots"};
  std::filesystem::path ini_ = dir_.path() / "user.ini";
  QtSettingsStore store_ = QtSettingsStore::iniFile(ini_, "Lumeris");
};

TEST_F(SavedSlots, AStateSavedOnOneDriveIsRestoredOnTheNext) {
  {
    test::FixtureDrive first(kVehicle);
    DriveState& s = first.state();
    s.videoFrame = 470;
    s.position = static_cast<long double>(distanceAt(first.line().speedProfile, 470)) + 0.4L;
    s.speed = 40.6L;
    s.clockTicks = 759500;
    s.lastStation = 1;
    s.precedingTrainFrame = 880;
    EXPECT_EQ(S2Click(first.session(), first.lock(), store_, 2, first.lineFileName()), kStateSaved);
  }
  const SlotMenus menus = Saveloadclick(store_);
  EXPECT_EQ(menus.load[1].caption, "試験線（中間駅～通過駅）");
  EXPECT_TRUE(menus.load[1].enabled);
  for (const std::size_t empty : {0u, 2u}) {
    EXPECT_EQ(menus.load[empty].caption, kNoData);
    EXPECT_FALSE(menus.load[empty].enabled);
    EXPECT_EQ(menus.save[empty].caption, kNoData);
    EXPECT_TRUE(menus.save[empty].enabled);
  }

  test::FixtureDrive next(kVehicle);
  ASSERT_EQ(L1Click(next.session(), next.lock(), store_, 2, next.lineFileName()), "");
  const DriveState& s = next.state();
  const LineData& line = next.line();
  EXPECT_EQ(s.videoFrame, 470);
  EXPECT_EQ(s.shownFrame, 469);
  EXPECT_EQ(s.position, static_cast<long double>(distanceAt(line.speedProfile, 470)));
  EXPECT_EQ(s.gradientSamplePos, s.position);
  EXPECT_EQ(s.speed, 41);
  EXPECT_EQ(s.clockTicks, 759500);
  EXPECT_EQ(s.precedingTrainFrame, 880);
  EXPECT_EQ(s.lastStation, 1);
  // The pass is stepped over: the next stop is the last station.
  EXPECT_EQ(s.targetStation, 3);
  EXPECT_EQ(s.stopTargetPos, static_cast<long double>(line.stations[3].stopPointDistance));
  EXPECT_EQ(s.stopDistance, s.stopTargetPos - s.position);
  // One passenger stop behind the train: its two announcements are made.
  EXPECT_EQ(s.announceIndex, 3);
  EXPECT_EQ(s.brakeNotch, 0);
  EXPECT_EQ(s.powerNotch, 0);
  // The check at frame 100 lies behind, the one at frame 500 ahead.
  EXPECT_TRUE(s.speedChecksPassed[1]);
  EXPECT_FALSE(s.speedChecksPassed[0]);
  EXPECT_EQ(s.turnedBack, 0);
}

TEST_F(SavedSlots, AFailedSaveIsNeverReportedAsSaved) {
  const std::filesystem::path blocked = dir_.write("not_a_folder", "");
  QtSettingsStore unwritable = QtSettingsStore::iniFile(blocked / "user.ini", "Lumeris");
  test::FixtureDrive drive(kVehicle);
  const std::string before = everything(drive);
  EXPECT_EQ(S2Click(drive.session(), drive.lock(), unwritable, 1, drive.lineFileName()),
            kStateNotSaved);
  EXPECT_EQ(S2Click(drive.session(), drive.lock(), store_, 4, drive.lineFileName()),
            kStateNotSaved);
  EXPECT_EQ(everything(drive), before);
}

TEST_F(SavedSlots, ASlotSavedBeforeTheFirstStationKeepsACaption) {
  test::FixtureDrive drive(kVehicle);
  drive.state().position =
      static_cast<long double>(drive.line().stations[0].stopPointDistance) - 10;
  ASSERT_EQ(S2Click(drive.session(), drive.lock(), store_, 1, drive.lineFileName()), kStateSaved);
  EXPECT_EQ(Saveloadclick(store_).load[0].caption, "試験線");
  EXPECT_TRUE(Saveloadclick(store_).load[0].enabled);

  // Stored with an empty caption, as such a state used to be: named by its line file.
  const QtSettingsStore old = QtSettingsStore::iniFile(
      dir_.write("old.ini",
                 "[Kestro]\nSave3=\"full_line.dat,0,0,140,756000,4000,0\"\nSave3Title=\n"),
      "Lumeris");
  const SlotMenus menus = Saveloadclick(old);
  EXPECT_EQ(menus.load[2].caption, "full_line.dat");
  EXPECT_TRUE(menus.load[2].enabled);
}

// Where the train may be put out of the blue, for the video to prepare: the stations of
// the "Move" menu, where switch movies return to the main video, then the slots saved on
// this line (not those of another line, nor a damaged one).
TEST_F(SavedSlots, TheJumpPositionsAreTheMenusStationsAndThisLinesSlots) {
  test::FixtureDrive drive(kVehicle);
  LineData line = drive.line();
  MovieSwitchData timed;
  timed.switchKind = 2;
  timed.target = 1;  // a station
  MovieSwitchData byPosition;
  byPosition.target = 777;  // a position
  line.movieSwitches = {timed, byPosition};
  const QtSettingsStore store = QtSettingsStore::iniFile(
      dir_.write("slots.ini",
                 "[Kestro]\nSave1=\"other_line.dat,0,0,140,756000,4000,0\"\n"
                 "Save2=\"" +
                     drive.lineFileName() +
                     ",1,0,470,759500,4000,880\"\n"
                     "Save3=\"" +
                     drive.lineFileName() + ",1,0\"\n"),
      "Lumeris");
  std::vector<int> expected;
  for (const int station : line.jumpStations)
    expected.push_back(line.stationAt(station).stopPos);
  ASSERT_FALSE(expected.empty());
  expected.push_back(line.stationAt(1).stopPos);
  expected.push_back(777);
  expected.push_back(470);
  EXPECT_EQ(jumpPositions(line, store, drive.lineFileName()), expected);
}

TEST_F(SavedSlots, ARefusedSlotChangesNothing) {
  struct Case {
    const char* stored;  // the [Kestro] section's Save1 line; none: no value
    std::string_view message;
  };
  const Case cases[] = {
      {nullptr, kNoSavedState},
      {"Save1=", kNoSavedState},
      {"Save1=full_line.dat,1,0,470", kSavedStateDamaged},
      {"Save1=full_line.dat,1,0,470,759500,x,0", kSavedStateDamaged},
      {"Save1=\"full_line.dat,1,0,470,759500,31000,0,9\"", kSavedStateDamaged},
      {"Save1=other_line.dat,1,0,470,759500,31000,0", kSavedOnOtherLine},
      {"Save1=full_line.dat,7,0,470,759500,31000,0", kSavedStateDoesNotFit},
      {"Save1=full_line.dat,1,0,470,759500,99000000,0", kSavedStateDoesNotFit},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::filesystem::path ini = dir_.write(
        "case" + std::to_string(n++) + ".ini",
        std::string("[Kestro]\n") + (c.stored ? std::string(c.stored) + "\n" : std::string()));
    const QtSettingsStore store = QtSettingsStore::iniFile(ini, "Lumeris");
    test::FixtureDrive drive(kVehicle);
    drive.state().speed = 12.5L;
    const std::string before = everything(drive);
    EXPECT_EQ(L1Click(drive.session(), drive.lock(), store, 1, drive.lineFileName()), c.message)
        << (c.stored ? c.stored : "no value");
    EXPECT_EQ(everything(drive), before) << (c.stored ? c.stored : "no value");
  }
}

TEST(Restore, AtAStandstillTheTrainHoldsTheFullServiceBrake) {
  test::FixtureDrive drive(kVehicle);
  drive.session().restoreState(drive.lock(), midway(drive, 470, 0));
  const DriveState& s = drive.state();
  const int fullService = 1 - s.brakeStepCount;
  ASSERT_NE(fullService, -s.brakeStepCount);
  for (const int notch : {s.brakeNotch, s.activeBrakeNotch, s.sapNotch, s.elbNotch})
    EXPECT_EQ(notch, fullService);
}

TEST(Restore, TheTrainRunsOnPastTheChecksBehindIt) {
  // 80 km/h just past the 45 km/h check at frame 500.
  test::FixtureDrive drive(kVehicle);
  drive.session().restoreState(drive.lock(), midway(drive, 520, 80));
  runFor(drive, 1000);
  EXPECT_FALSE(drive.state().atsAlarm);
  EXPECT_FALSE(drive.state().safetyEmergency);
}

TEST(Restore, PastTheTurnbackPositionTheTrainIsOnItsReturnRun) {
  test::FixtureDrive drive(kVehicle);
  drive.session().restoreState(drive.lock(), midway(drive, 890, 20));
  EXPECT_EQ(drive.state().turnedBack, 1);
  runFor(drive, 500);
  // The outward barrier at frame 880 does not hold it.
  EXPECT_GE(drive.state().videoFrame, 890);
}

TEST(Restore, WhatBelongedToTheMomentLeftIsCleared) {
  test::FixtureDrive drive(kVehicle);
  DriveState& s = drive.state();
  s.movieState = MovieState::kTimedSwitch;
  s.switchRow = 1;
  s.switchFrame = 40;
  s.mainVideoOpen = false;
  const std::uint32_t changes = s.videoChanges;
  s.holdBrake = true;
  s.constantSpeed = true;
  s.safetyEmergency = true;
  s.atsAlarm = true;
  s.atsConfirmed = true;
  s.doorsOpen = true;
  s.doorCommand = true;
  s.doorPilotLamp = false;
  s.departureCallPending = true;
  s.driveEndRequested = true;
  drive.session().view(drive.lock()).trafficText1 = "踏切";
  s.stationFlags[1].stopHandled = true;
  s.movieSwitchesDone[0] = true;
  s.timeChecksCalled[0] = true;
  s.lineSoundPlayed[0] = true;
  drive.session().restoreState(drive.lock(), midway(drive, 470, 30));

  EXPECT_EQ(s.movieState, MovieState::kMainVideo);
  EXPECT_EQ(s.videoChanges, changes + 1);
  EXPECT_TRUE(s.mainVideoOpen);
  EXPECT_EQ(s.switchFrame, 0);
  EXPECT_EQ(s.shownFrame, 469);
  EXPECT_FALSE(s.holdBrake || s.constantSpeed || s.safetyEmergency || s.atsAlarm ||
               s.atsConfirmed || s.doorsOpen || s.doorCommand || s.departureCallPending ||
               s.driveEndRequested);
  // The doors are shown closed and locked: no closing is completed for a station never left.
  EXPECT_TRUE(s.doorPilotLamp);
  EXPECT_EQ(drive.session().view(drive.lock()).trafficText1, "");
  EXPECT_FALSE(s.stationFlags[1].stopHandled);
  EXPECT_FALSE(s.movieSwitchesDone[0]);
  EXPECT_FALSE(s.timeChecksCalled[0]);
  // The trackside sounds behind the train stay played.
  EXPECT_TRUE(s.lineSoundPlayed[0]);
  EXPECT_EQ(s.signalImageShown, 1000);
  EXPECT_EQ(s.elbNotch, 0);
  EXPECT_EQ(s.calloutObject, CalloutState::kNothingToCall);
}

TEST(Restore, TheCrossingQueueKeepsItsElevenEntries) {
  test::FixtureDrive drive(kVehicle, [](LineData& line) {
    for (int i = 0; i < 12; ++i)
      line.crossings.push_back(CrossRow{1, 7, 0, 100000, 0});
  });
  drive.session().restoreState(drive.lock(), midway(drive, 710, 0));
  const std::array<int, CalloutState::kCrossingQueueCapacity> expected{0, 1, 2, 3, 4, 5,
                                                                       6, 7, 8, 9, 10};
  EXPECT_EQ(drive.state().crossingQueue, expected);
}

// Both ways of putting the train elsewhere leave a paused drive paused, and the sounds
// the pause remembered are not started again when it resumes.
TEST(Placement, APausedDriveStaysPausedAndItsSoundsStayStopped) {
  const std::function<void(test::FixtureDrive&)> placements[] = {
      [](test::FixtureDrive& d) { d.session().restoreState(d.lock(), midway(d, 470, 30)); },
      [](test::FixtureDrive& d) { ASSERT_TRUE(d.session().StationClick(d.lock(), 1)); },
  };
  for (const auto& place : placements) {
    test::PlayingChannels channels;
    test::FixtureDrive drive(kVehicle, {}, "full_line.dat", &channels);
    channels.play(5, true);
    drive.session().start1Click(drive.lock());
    ASSERT_EQ(drive.session().phase(drive.lock()), DrivePhase::Paused);
    place(drive);
    EXPECT_EQ(drive.session().phase(drive.lock()), DrivePhase::Paused);
    const int clock = drive.state().clockTicks;
    runFor(drive, 1000);
    EXPECT_EQ(drive.state().clockTicks, clock);
    drive.session().start1Click(drive.lock());
    EXPECT_EQ(channels.started(5), 1);
    EXPECT_FALSE(channels.playing(5));
  }
}

TEST(StationJump, EachStationOfTheMenuTakesTheTrainToItsStopPoint) {
  test::FixtureDrive probe(kVehicle);
  ASSERT_EQ(probe.line().jumpStations, (std::vector<int>{0, 1}));
  for (const int station : probe.line().jumpStations) {
    test::FixtureDrive drive(kVehicle);
    drive.session().restoreState(drive.lock(), midway(drive, 700, 60));
    drive.state().signalImage = 3;
    drive.state().signalPictures[0].pattern = 3;
    drive.session().view(drive.lock()).gradientBoard.frame = 2;
    ASSERT_TRUE(drive.session().StationClick(drive.lock(), station));
    const DriveState& s = drive.state();
    const StationData& target = drive.line().stations[static_cast<std::size_t>(station)];
    EXPECT_EQ(s.speed, 0);
    EXPECT_EQ(s.videoFrame, target.stopPos);
    EXPECT_EQ(s.position, static_cast<long double>(target.stopPointDistance));
    EXPECT_EQ(s.stopDistance, 0);
    EXPECT_EQ(s.targetStation, station);
    EXPECT_EQ(s.lastStation, station);
    EXPECT_EQ(s.lastDepartedStation, station);
    EXPECT_EQ(s.clockTicks, target.departTime);  // no sound has a length here
    EXPECT_EQ(s.brakeNotch, 1 - s.brakeStepCount);
    EXPECT_EQ(drive.session().view(drive.lock()).stationText, "ただいま " + target.name);
    EXPECT_TRUE(s.stationFlags[static_cast<std::size_t>(station)].inWindow);
    // The stop board stands for the station; the gradient board waits for the next slope.
    EXPECT_EQ(s.stopMarkerImage, station + 1);
    EXPECT_EQ(drive.session().view(drive.lock()).gradientBoard.frame, 0);
    // Frame 150 lies inside the first signal's section, 450 between two sections.
    const bool inSignalSection = station == 0;
    EXPECT_EQ(s.signalImage, inSignalSection ? 3 : 999) << station;
    EXPECT_EQ(s.signalPictures[0].pattern, inSignalSection ? 3 : 0) << station;
    // With a conductor the doors open at the first tick; the clock stands at the departure
    // time (no sound has a length), so the departure begins at once.
    VirtualClock clock(drive.session());
    clock.runUntil(drive.lock(), 100);
    EXPECT_TRUE(s.doorsOpen) << station;
    clock.runUntil(drive.lock(), 1000);
    EXPECT_TRUE(s.stationFlags[static_cast<std::size_t>(station)].departureBegun) << station;
    EXPECT_GT(s.targetStation, station);
    EXPECT_EQ(s.speed, 0);
  }
}

TEST(StationJump, OnAOneManLineTheDriverOpensTheDoorsHimself) {
  test::FixtureDrive drive(kVehicle, [](LineData& line) { line.oneMan = 1; });
  drive.state().carsWord = CarsWord::kBoardingDone;
  ASSERT_TRUE(drive.session().StationClick(drive.lock(), 1));
  const DriveState& s = drive.state();
  EXPECT_FALSE(s.stationFlags[1].inWindow);
  // Its call-outs still name the station jumped to.
  EXPECT_EQ(s.lastStation, 1);
  EXPECT_EQ(drive.session().view(drive.lock()).carsText, "");
  runFor(drive, 1000);
  EXPECT_FALSE(s.doorsOpen);
  EXPECT_TRUE(s.stationFlags[1].inWindow);
}

TEST(StationJump, StationsTheMenuDoesNotOfferChangeNothing) {
  test::FixtureDrive drive(kVehicle);
  const std::string before = everything(drive);
  for (const int station : {-1, 2, 3, 99})
    EXPECT_FALSE(drive.session().StationClick(drive.lock(), station)) << station;
  EXPECT_EQ(everything(drive), before);
}

TEST(StationJump, TheClockLetsTheStationsSoundsEndAtItsDeparture) {
  // Sound n lasts n + 3 seconds; station 1 arrives with sound 0 (3 s), departs with 1 (4 s).
  struct Case {
    const char* what;
    void (*adjust)(LineData&);
    std::int64_t clock;  // before the sound terms: 30 x 7 s come off
  };
  const auto spd = [](const LineData& line, int i) {
    return static_cast<long double>(line.stations[static_cast<std::size_t>(i)].stopPointDistance);
  };
  const Case cases[] = {
      {"its own time", [](LineData&) {}, 759000},
      {"no time: by distance between its timed neighbours",
       [](LineData& line) { line.stations[1].departTime = 0; }, -1},
      {"the only timed station before it",
       [](LineData& line) {
         line.stations[1].departTime = 0;
         line.stations[3].departTime = 0;
       },
       756000},
  };
  for (const Case& c : cases) {
    test::FixtureDrive drive(kVehicle, c.adjust);
    drive.session().context(drive.lock()).soundLength = [](int n) { return n + 3; };
    const LineData& line = drive.line();
    std::int64_t clock = c.clock;
    if (clock < 0) {
      const long double along = (spd(line, 1) - spd(line, 0)) / (spd(line, 3) - spd(line, 0));
      clock = static_cast<std::int64_t>(std::nearbyint(756000 + along * (765000 - 756000)));
    }
    ASSERT_TRUE(drive.session().StationClick(drive.lock(), 1));
    EXPECT_EQ(drive.state().clockTicks, clock - 30 * 7) << c.what;
  }

  // A sound number outside the bank's hundred sounds has no length.
  test::FixtureDrive drive(kVehicle, [](LineData& line) { line.stations[1].arrivalSound = 150; });
  drive.session().context(drive.lock()).soundLength = [](int) { return 5; };
  ASSERT_TRUE(drive.session().StationClick(drive.lock(), 1));
  EXPECT_EQ(drive.state().clockTicks, 759000 - 30 * 5);
}

TEST(StationJump, AnnouncementsAndThePrecedingTrainFollowTheStation) {
  test::FixtureDrive drive(kVehicle, [](LineData& line) {
    line.announcements = {AnnounceRow{3, 0, 0, 0}, AnnounceRow{3, 0, 0, 300},
                          AnnounceRow{3, 0, 1, 100}, AnnounceRow{3, 0, 1, 300},
                          AnnounceRow{3, 1, 3, 500}};
  });
  ASSERT_TRUE(drive.session().StationClick(drive.lock(), 1));
  // The first announcement after arriving at station 1, not the table's last for it.
  EXPECT_EQ(drive.state().announceIndex, 2);
  // At 759000 both "[Pre_Train]" rows have left: the last row has no next to wait at.
  EXPECT_EQ(drive.state().precedingTrainFrame, 0);

  ASSERT_TRUE(drive.session().StationClick(drive.lock(), 0));
  EXPECT_EQ(drive.state().announceIndex, 1);
  // At 756000 the first row has left, the second not: it waits at station 1.
  EXPECT_EQ(drive.state().precedingTrainFrame, drive.line().stations[1].stopPos);
}

}  // namespace
}  // namespace kestro
