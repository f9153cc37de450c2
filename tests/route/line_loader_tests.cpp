// Line files read from CP932 fixtures in a data folder with real BMP pictures.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "data/codes.h"
#include "data/load_error.h"
#include "line_folder.h"
#include "platform/image/picture_loader.h"
#include "route/line_loader.h"

namespace kestro {
namespace {

using test::LineFolder;

// The recording speed profile of full_line.dat, and the distances worked out by hand.
// Segment lengths, (speedAtFrom + speedAtTo) x (toPos - fromPos) / 2.16 cm:
//   0..300     36 -> 36 km/h:  72 x 300 / 2.16 = 10000, end 10000
//   300..600   36 -> 72 km/h: 108 x 300 / 2.16 = 15000, end 25000
//   600..900   72 ->  0 km/h:  72 x 300 / 2.16 = 10000, end 35000
// A position p in segment j: end of j - 1, plus (v(p) + speedAtFrom) / 7.2 m/s times
// (p - fromPos) / 30 s, in cm:
//   100: v 36, 72 / 7.2 x 100/30 x 100 = 3333.3                    -> 3333
//   150: v 36, 10 x 5 x 100                                          -> 5000
//   300: the boundary; segment 1 gives 10000 + 0 (later segment wins) -> 10000
//   450: v = 36 + 36/300 x 150 = 54, 10000 + 90/7.2 x 5 x 100       -> 16250
//   500: v = 36 + 0.12 x 200 = 60, 10000 + 96/7.2 x 200/30 x 100 = 10000 + 8888.9 -> 18889
//   750: v = 72 - 0.24 x 150 = 36, 25000 + 108/7.2 x 5 x 100        -> 32500
//   1000: past the last segment                                      -> 0
TEST(LineFile, FullLineHeaderVideoAndPreTrain) {
  // A fault in the fixture makes load() throw LoadError, as the tests further down expect. Here
  // nothing catches it, so it would fail the test before any field is compared.
  const LineFolder folder("full_line.dat");
  const LineData line = folder.load();

  // The fixture is CP932 while these literals are in the encoding of this source, so equality also
  // shows that the loader converted the name and not only copied its bytes.
  EXPECT_EQ(line.lineName, "試験線 下り 各駅停車");
  EXPECT_EQ(line.lineName2, "試験線");
  EXPECT_EQ(line.startPos, 150);
  EXPECT_EQ(line.switchFrameRate, 15);
  EXPECT_EQ(line.stafImage, "pic\\staf.bmp");
  EXPECT_EQ(line.titleImage, "pic\\title.bmp");
  EXPECT_EQ(line.subDisplayImage, "pic\\sub.bmp");
  EXPECT_EQ(line.friction.raw(), 3500);
  EXPECT_EQ(line.stafSwitches, (std::vector<int>{1, 2}));
  EXPECT_EQ(line.movieStops, (std::vector<int>{880, 890, 895}));
  EXPECT_EQ(line.turnbackPos(), 880);
  // ASSERT leaves the test when the size is wrong, whereas EXPECT would go on and read
  // movieSwitches[1] outside the vector. The same guard stands before other indexed reads below.
  ASSERT_EQ(line.movieSwitches.size(), 2u);
  const MovieSwitchData& timed = line.movieSwitches[1];
  // std::tie builds a tuple of references, so eight fields are compared in one check and none is
  // copied. The order here must match the order in make_tuple.
  EXPECT_EQ(std::tie(timed.switchKind, timed.fromPos, timed.toPos, timed.endFrame, timed.target,
                     timed.startTime, timed.soundFrame, timed.soundIndex),
            std::make_tuple(2, 140, 160, 90, 0, 756100, 20, 2));
  EXPECT_EQ(timed.movieName, "timed_movie");
  EXPECT_EQ(line.signalSpeeds, (std::vector<int>{0, 25, 45, 75, 95}));
  EXPECT_EQ(line.videoName, "main_video");
  // 20.5 has an exact binary form, so comparing a long double with EXPECT_EQ is sound here. A
  // value such as 20.1 would depend on how the loader rounds while parsing.
  EXPECT_EQ(line.perspectiveDistance, 20.5L);
  EXPECT_EQ(line.perspectiveHeight, 200);
  EXPECT_EQ(line.preTrainStart, 400);
  EXPECT_EQ(line.preTrainLimit, 880);
  ASSERT_EQ(line.preTrainRows.size(), 2u);
  EXPECT_EQ(line.preTrainRows[1].departTime, 757800);
  EXPECT_EQ(line.oneMan, 0);

  ASSERT_EQ(line.speedProfile.size(), 3u);
  std::vector<std::int64_t> ends;
  for (const SpeedUnitRow& row : line.speedProfile)
    ends.push_back(row.endDistance);
  // endDistance is a running total and not the length of its own row: 10000, then 10000 + 15000,
  // then 25000 + 10000. A position's distance starts from the end of the row before.
  EXPECT_EQ(ends, (std::vector<std::int64_t>{10000, 25000, 35000}));
  EXPECT_EQ(line.speedProfile[1].speedAtTo, 72.0L);
}

TEST(LineFile, FullLineSoundsAndCallouts) {
  const LineFolder folder("full_line.dat");
  const LineData line = folder.load();

  EXPECT_EQ(line.envSounds, (std::vector<std::string>{"sound\\arrive.wav", "sound\\depart.wav", "",
                                                      "sound\\bell.wav"}));
  ASSERT_TRUE(line.monitor.present);
  EXPECT_EQ(std::tie(line.monitor.monitorX, line.monitor.monitorY, line.monitor.patternWidth,
                     line.monitor.patternHeight),
            std::make_tuple(10, 20, 64, 32));
  // The pattern size comes from the line file and the picture size from the BMP, and loading does
  // not make them agree: the row says 64 x 32 while the picture is 2 pixels wide.
  EXPECT_EQ(line.monitor.picture.width, 2);
  ASSERT_EQ(line.announcements.size(), 3u);
  EXPECT_EQ(line.announcements[0].announceSound, 3);  // the over-run announcement
  EXPECT_EQ(std::tie(line.announcements[2].announceMode, line.announcements[2].announceStation,
                     line.announcements[2].announceDistance),
            std::make_tuple(1, 1, 500));
  EXPECT_EQ(line.kankoFiles[0], "voice\\k00.wav");
  EXPECT_EQ(line.kankoFiles[21], "voice\\k21.wav");
  ASSERT_EQ(line.kankoRows.size(), 3u);
  // A row's number counts on from the 22 fixed files, so number 2 is call-out 22 + 2 = 24, which
  // is why its file is k24.wav. calloutCount() gives 22 + 3 rows = 25.
  EXPECT_EQ(line.kankoRows[2].number, 2);
  EXPECT_EQ(line.kankoRows[2].fileName, "voice\\k24.wav");
  EXPECT_EQ(line.calloutCount(), 25);     // call-outs 22, 23 and 24 after the fixed 22
  ASSERT_EQ(line.lineSounds.size(), 1u);  // the remark row is neither kept nor counted
  EXPECT_EQ(line.lineSounds[0].fromPos, 280);
  EXPECT_EQ(line.lineSounds[0].volumeFollows, 1);
  ASSERT_EQ(line.cabSounds.size(), 1u);
  EXPECT_EQ(line.cabSounds[0].toStation, 3);
  ASSERT_EQ(line.dopplers.size(), 1u);
  EXPECT_EQ(line.dopplers[0].sourceDistance, 5000);
  ASSERT_EQ(line.tunnels.size(), 1u);
  EXPECT_EQ(line.tunnels[0].entryDistance, 10000);
  // An exit outside the profile gets 0 while the entry keeps 10000, so exitDistance may be smaller
  // than entryDistance. Code that takes their difference as a length has to allow for that.
  EXPECT_EQ(line.tunnels[0].exitDistance, 0);  // past the last segment
  EXPECT_EQ(line.tunnels[0].shadeOpacity, 128);
  ASSERT_EQ(line.attens.size(), 1u);
  EXPECT_EQ(line.attens[0].attenPercent, 50);
  EXPECT_EQ(line.tunnelResistance, 12);
  ASSERT_EQ(line.signalKankos.size(), 1u);
  EXPECT_EQ(line.signalKankos[0].kankoNumber, 5);
  ASSERT_EQ(line.stationKankos.size(), 1u);
  EXPECT_EQ(line.stationKankos[0].kankoNumber, 22);
  EXPECT_EQ(line.otherKankos, (std::vector<std::string>{"voice\\o0.wav"}));
  EXPECT_EQ(line.limitKankos.size(), 2u);
  ASSERT_EQ(line.switches.size(), 1u);
  EXPECT_EQ(line.switches[0].switchPos, 320);
}

TEST(LineFile, FullLineStationsAndTheirDistances) {
  const LineFolder folder("full_line.dat");
  const LineData line = folder.load();

  ASSERT_EQ(line.stationCount(), 4);
  // The header "[Station]" carries a remark after the key.
  EXPECT_EQ(line.stations[0].name, "始発駅");
  const StationData& middle = line.stations[1];
  // The tolerance of 200 cm comes back in the distances below: the stop point at 16250 gets its
  // front mark at 16250 - 200 = 16050 and its rear mark at 16250 + 200 = 16450.
  EXPECT_EQ(std::tie(middle.kind, middle.stopPos, middle.stopTolerance, middle.departureSound,
                     middle.departTime, middle.lineSpeedAfter, middle.doorPanelMark,
                     middle.rushChance, middle.rushDelay, middle.doorSoundChance),
            std::make_tuple(0, 450, 200, 1, 759000, 70, 1, 5, 20, 80));
  // Distances in cm along the profile. The front mark is the stop point less the tolerance and the
  // rear mark the stop point plus it, so front is the smaller one unless the tolerance is
  // negative.
  struct Expected {
    std::int64_t stop, front, rear;
  };
  // Stop positions 150, 450, 500 and 750 give the stop distances of the table at the top. The
  // windows are 100, 200, 0 and 150 cm to each side; with 0 all three distances are equal.
  const Expected expected[] = {
      {5000, 4900, 5100}, {16250, 16050, 16450}, {18889, 18889, 18889}, {32500, 32350, 32650}};
  for (int i = 0; i < 4; ++i) {
    const StationData& s = line.stations[static_cast<std::size_t>(i)];
    EXPECT_EQ(std::make_tuple(s.stopPointDistance, s.frontMarkDistance, s.rearMarkDistance),
              std::make_tuple(expected[i].stop, expected[i].front, expected[i].rear))
        << "station " << i;
  }
  // Every station but the last whose kind is 0 or 2: the passing point is left out.
  EXPECT_EQ(line.jumpStations, (std::vector<int>{0, 1}));
  EXPECT_EQ(line.stopSounds, (std::vector<int>{0, 1}));
  ASSERT_EQ(line.timeCheckCount(), 1);
  EXPECT_EQ(line.timeChecks[0].checkTime, 758000);

  // Numbers outside the tables read the empty row.
  EXPECT_EQ(line.stationAt(4).stopPos, 0);
  EXPECT_EQ(line.stationAt(-1).name, "");
  // There are three signals, numbered 0 to 2, so 3 is the first number past the end. Signal 1 is
  // read as well, to show that a number inside the table still gives its own row.
  EXPECT_EQ(line.signalAt(3).signalPos, 0);
  EXPECT_EQ(line.signalAt(1).signalPos, 750);
}

TEST(LineFile, FullLineTracksideTablesAndPictures) {
  const LineFolder folder("full_line.dat");
  const LineData line = folder.load();

  ASSERT_EQ(line.signals.size(), 3u);
  EXPECT_EQ(line.signals[1].control, 2);
  EXPECT_EQ(line.signals[1].fixedAspect, 3);
  // Each of these two fields holds the number in its own name, so a row read one column off is
  // likely to show here.
  EXPECT_EQ(line.signals[0].signalField12, 12);
  EXPECT_EQ(line.signals[0].signalField22, 22);
  ASSERT_EQ(line.trafficSignals.size(), 1u);
  const TrafficSignalRow& light = line.trafficSignals[0];
  EXPECT_EQ(light.phasePattern, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(light.phaseTicks, (std::array<int, 6>{50, 30, 20, 10, 10, 40}));
  EXPECT_EQ(light.phaseFlag, (std::array<int, 6>{0, 1, 0, 0, 1, 0}));
  EXPECT_EQ(std::tie(light.approachPos, light.approachEndPos, light.approachPattern,
                     light.approachPattern2, light.noApproach),
            std::make_tuple(0, 440, 7, 8, 1));
  EXPECT_EQ(light.lightDistance, 16250);
  // Position 0 opens the first segment and so has distance 0, which is also the result for a
  // position in no segment. A distance of 0 alone does not tell the two apart.
  EXPECT_EQ(light.approachDistance, 0);
  ASSERT_EQ(line.slopes.size(), 2u);
  EXPECT_EQ(line.slopes[1].gradient.raw(), -55000);
  // at() throws on an empty table, which fails the test, so no size check is needed before it.
  // With [] an empty vector would be read out of bounds.
  EXPECT_EQ(line.signs.at(0).signChange, 5);
  EXPECT_EQ(line.anims.at(0).basePattern, 14);
  std::vector<std::int64_t> limits;
  for (const SpeedLimitRow& limit : line.speedLimits)
    limits.push_back(limit.limitDistance);
  // The limits stand at 450, 450 and 300 and keep that order, so their distances are not
  // ascending. Only the ATS targets built from them are sorted, and limit numbers still mean rows
  // of this table.
  EXPECT_EQ(limits, (std::vector<std::int64_t>{16250, 16250, 10000}));
  ASSERT_EQ(line.speedChecks1.size(), 2u);
  // The two checks together pin rounding to the nearest cm: position 500 gives 18888.9, which goes
  // up to 18889, and position 100 gives 3333.3, which goes down to 3333. Cutting off the fraction
  // would give 18888.
  EXPECT_EQ(line.speedChecks1[0].checkDistance, 18889);
  EXPECT_EQ(line.speedChecks1[1].checkDistance, 3333);
  // "[SpeedCheck2]" is longer than "[SpeedCheck1]" and still gets all its distances.
  std::vector<std::int64_t> checks2;
  for (const SpeedCheck2Row& check : line.speedChecks2)
    checks2.push_back(check.fromDistance);
  EXPECT_EQ(checks2, (std::vector<std::int64_t>{32500, 5000, 16250}));
  ASSERT_EQ(line.crossings.size(), 1u);
  EXPECT_EQ(line.crossings[0].crossVoice, 7);

  EXPECT_EQ(line.signImages[0].size, 64);
  EXPECT_EQ(line.signImages[7].fileName, "pic\\other.bmp");
  EXPECT_EQ(std::tie(line.signalImageX, line.signalImageY), std::make_tuple(400, 100));
  EXPECT_EQ(line.signalImages[0].patternWidth, 32);
  EXPECT_EQ(line.signalImages[0].patternHeight, 64);
  EXPECT_EQ(line.signalImages[3].patternHeight, 20);
  EXPECT_EQ(line.signalImages[3].fileName, "pic\\signal_r.bmp");
  EXPECT_EQ(line.animImages.size(), 1u);
  EXPECT_EQ(line.trafficSignalImages.size(), 1u);
  ASSERT_EQ(line.crossImages.size(), 1u);
  EXPECT_EQ(line.crossImages[0].picture.height, 2);

  // The card and the transparent overlays see through their bottom-left colour; the
  // stop lines and the side picture are opaque. The absent title picture leaves none.
  const auto alphaAtBottomLeft = [](const Picture& p) { return pixelAlpha(p.pixel(0, 1)); };
  // An alpha of 0 is fully transparent and 255 fully opaque. The pixel asked for is in row 1, the
  // lower row of a picture two pixels high.
  EXPECT_EQ(alphaAtBottomLeft(line.stafPicture), 0u);
  EXPECT_EQ(alphaAtBottomLeft(line.subDisplayPicture), 255u);
  EXPECT_EQ(alphaAtBottomLeft(line.signImages[0].picture), 0u);
  EXPECT_EQ(alphaAtBottomLeft(line.signImages[1].picture), 255u);
  EXPECT_EQ(alphaAtBottomLeft(line.signImages[6].picture), 255u);
  EXPECT_EQ(alphaAtBottomLeft(line.signalImages[2].picture), 0u);
  // The three colour bytes differ, so swapped channels would show: a BMP stores blue first, and
  // reading it as red first would give 0x605040.
  EXPECT_EQ(pixelRgb(line.stafPicture.pixel(1, 0)), 0x405060u);
  // An absent title picture is tolerated and only leaves an empty picture, while titleImage keeps
  // the name. An absent staf or sub display picture stops the load, as the cases staf_missing and
  // sub_display_missing expect.
  EXPECT_EQ(line.titlePicture.width, 0);
}

// Per segment in order, signals, then limits, then station stop patterns were appended,
// and then sorted stably by distance:
//   segment 0: signal 0 at 300 (10000), limit 2 at 300 (10000, 80 km/h, kind 0), station 0
//              at 150 (5000 + 2000)
//   segment 1: signal 0 again (the boundary), limit 2 again, limits 0 and 1 at 450 (16250)
//   segment 2: signal 1 at 750 (32500)
// Signal 2 at 1000 lies in no segment and has no target; station 3 is of kind 2.
TEST(LineFile, AtsTargetsSortedStablyWithBoundaryTargetsInBothSegments) {
  const LineFolder folder("full_line.dat");
  const LineData line = folder.load();

  using Row =
      std::tuple<std::int64_t, int, int, int, int>;  // distance, speed, signal, station, kind
  std::vector<Row> targets;
  // Signal and station numbers are 0 in rows they do not apply to, which looks the same as signal
  // 0 or station 0. The kind is therefore part of the comparison; codeValue gives it as a plain
  // number.
  for (const AtsTarget& t : line.atsTargets)
    targets.emplace_back(t.distance, t.targetSpeed, t.signalIndex, t.stationIndex,
                         codeValue(t.kind));
  // The stop pattern of station 0 is appended after signal 0 and limit 2 but sorts first, as 7000
  // < 10000. The four rows at 10000 keep the order signal, limit, signal, limit of the two
  // segments; a sort that is not stable could mix them.
  const std::vector<Row> expected{{7000, 10, 0, 0, 3},  {10000, 10, 0, 0, 2}, {10000, 80, 0, 0, 0},
                                  {10000, 10, 0, 0, 2}, {10000, 80, 0, 0, 0}, {16250, 45, 0, 0, 1},
                                  {16250, 60, 0, 0, 1}, {32500, 10, 1, 0, 2}};
  EXPECT_EQ(targets, expected);
}

TEST(LineFile, WithoutSpeedProfileEveryDistanceIsZero) {
  const LineFolder folder("cases/no_speed_unit.dat");
  const LineData line = folder.load();
  ASSERT_EQ(line.stationCount(), 2);
  EXPECT_EQ(line.stations[1].stopPointDistance, 0);
  // The tolerance is applied even when the stop point has no segment: 0 - 100 = -100. Distances
  // may therefore be negative.
  EXPECT_EQ(line.stations[1].frontMarkDistance, -100);
  // Targets are gathered segment by segment, so without segments there are none, although the file
  // has stations. The jump list below depends on the stations' kinds and order and is filled all
  // the same.
  EXPECT_TRUE(line.atsTargets.empty());
  EXPECT_EQ(line.jumpStations, (std::vector<int>{0}));
}

// A profile at 1e30 km/h puts every stop point at the largest distance; the stopping
// windows and the stop pattern targets beyond it stay there instead of wrapping round.
TEST(LineFile, DistancesBeyondASaturatedStopPointStaySaturated) {
  const LineFolder folder("cases/huge_speeds.dat");
  const LineData line = folder.load();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  ASSERT_EQ(line.stationCount(), 2);
  const StationData& first = line.stations[0];
  EXPECT_EQ(
      std::make_tuple(first.stopPointDistance, first.frontMarkDistance, first.rearMarkDistance),
      std::make_tuple(kMax, kMax - 100, kMax));
  const StationData& last = line.stations[1];  // a tolerance of -2147483648 cm
  // A negative tolerance swaps the sides. The front mark is kMax + 2147483648, clamped to kMax,
  // and the rear mark is kMax - 2147483648. Since 2147483648 does not fit a 32-bit int, the
  // tolerance has to be widened before its sign is turned.
  EXPECT_EQ(std::make_tuple(last.frontMarkDistance, last.rearMarkDistance),
            std::make_tuple(kMax, kMax - 2147483648));
  ASSERT_EQ(line.atsTargets.size(), 2u);
  EXPECT_EQ(line.atsTargets[0].distance, kMax);
  EXPECT_EQ(line.atsTargets[1].distance, kMax);
}

TEST(LineFile, SectionsMetAgainReplaceTheirValues) {
  const LineFolder folder("cases/second_section.dat");
  const LineData line = folder.load();
  // The count is 1 because a later section starts its table afresh; rows appended to those of the
  // earlier section would give more.
  ASSERT_EQ(line.stationCount(), 1);
  EXPECT_EQ(line.stations[0].name, "丙");
  EXPECT_EQ(line.startPos, 20);
}

TEST(LineFile, MonitorOfAnotherVehicleLeavesItsLinesToTheTopLevel) {
  const LineFolder folder("cases/monitor_other_vehicle.dat");
  const LineData line = folder.load();
  EXPECT_FALSE(line.monitor.present);
  // The lines of the monitor section that is not taken are read on as ordinary top-level lines,
  // and one of them sets this start position.
  EXPECT_EQ(line.startPos, 300);
}

struct FaultCase {
  // Serves as the file name under cases/ and as the name of the test instance, so it has to be
  // unique and may hold only ASCII letters, digits and underscores.
  const char* fixture;
  const char* message;
};

class LineFileFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(LineFileFaults, GiveTheExactMessage) {
  // Built outside the try block, so an error while setting up the folder is not taken for the
  // fault under test.
  const LineFolder folder(std::string("cases/") + GetParam().fixture + ".dat");
  try {
    folder.load();
    // Reached only when the load succeeds. Without it a fixture that loads would pass, since the
    // comparison sits in the catch block.
    FAIL() << "loaded";
  } catch (const LoadError& error) {
    // Other exception types are not caught here and fail the test. The detail is printed only when
    // the messages differ.
    EXPECT_EQ(error.message(), GetParam().message) << error.detail();
  }
}

// A macro and not a constant, because the compiler joins neighbouring string literals: LINE_FAULT
// "[Time]:400,480" becomes one literal that a const char* can point to.
#define LINE_FAULT "路線ファイルに誤りがあります。"

// Most messages are the prefix, the label of the section, a colon and the text at fault. A row
// that is too short is quoted whole: signal_short has 21 values where a signal has a field 22.
// Some picture faults have a message of their own without the prefix.
INSTANTIATE_TEST_SUITE_P(
    Groups, LineFileFaults,
    testing::Values(
        FaultCase{"word_in_startpos", LINE_FAULT "その他:一五〇"},
        // "[Perspective]" has no label: the last labelled key tested before it names it.
        FaultCase{"bad_perspective", LINE_FAULT "[Speed_Signal]:遠く"},
        FaultCase{"no_frame_rate", LINE_FAULT "その他:"},
        FaultCase{"zero_frame_rate", LINE_FAULT "その他:0"},
        FaultCase{"fast_frame_rate", LINE_FAULT "その他:31"},
        FaultCase{"stafswitch_overflow", LINE_FAULT "[StafSwitch]:11"},
        FaultCase{"speed_signal_overflow", LINE_FAULT "[Speed_Signal]:111"},
        FaultCase{"movie_switch_short", LINE_FAULT "[MovieSwitch]:0,200,260,sub_movie"},
        FaultCase{"pre_train_word", LINE_FAULT "[Pre_Train]:400,遠い"},
        FaultCase{"speed_unit_word", LINE_FAULT "[SpeedUnit]:0,300,速い,36"},
        FaultCase{"staf_missing", "pic\\none.bmpが見つかりません"},
        FaultCase{"sub_display_missing", "pic\\none.bmpが見つかりません"},
        FaultCase{"monitor_word", LINE_FAULT "[SoundData]:十"},
        FaultCase{"doppler_short", LINE_FAULT "[Doppler]:3,150"},
        FaultCase{"kanko1_eof", LINE_FAULT "[KankoSound1]:voice\\k01.wav"},
        FaultCase{"sound_word", LINE_FAULT "[Sound]:3,280,320,40,0,1,1,x"},
        FaultCase{"tunnelr_word", LINE_FAULT "[TunnelR]:強い"},
        FaultCase{"short_station", LINE_FAULT "[Station]:駅,0,150"},
        FaultCase{"station_unclosed",
                  LINE_FAULT "[Station]:駅,0,150,100,0,1,2,756000,60,1,0,0,0,0,50"},
        FaultCase{"time_short", LINE_FAULT "[Time]:400,480"},
        FaultCase{"signal_short", LINE_FAULT
                  "[Signal]:0,1,2,3,100,310,290,300,0,0,0,12,13,14,15,16,17,18,19,20,21"},
        FaultCase{"slope_word", LINE_FAULT "[Slope]:急,100,200"},
        FaultCase{"cross_word", LINE_FAULT "[Cross]:1,7,入口,720,0"},
        FaultCase{"sign_size_word", LINE_FAULT "[SignImageList]:pic\\teimoku.bmp,大"},
        FaultCase{"stop_board_missing", "停目の生成エラー"},
        FaultCase{"middle_line_missing", "停止線Mの生成エラー"},
        FaultCase{"sub_signal_missing", "サブ信号機2の生成エラー"},
        FaultCase{"anim_image_missing", LINE_FAULT "[AnimImageList]:pic\\none.bmp"}),
    [](const testing::TestParamInfo<FaultCase>& param) {
      return std::string(param.param.fixture);
    });

TEST(LineFile, MissingFileGivesTheMessageWithoutLabelOrLine) {
  const LineFolder folder("cases/no_frame_rate.dat");
  try {
    // The folder only lends its context; its own line file is not loaded, so the fault in
    // no_frame_rate.dat plays no part. The file fails before a label is set, hence nothing on
    // either side of the colon.
    loadLineFile(folder.context(), "no_such_line.dat", loadPicture);
    FAIL() << "loaded";
  } catch (const LoadError& error) {
    EXPECT_EQ(error.message(), LINE_FAULT ":");
    EXPECT_EQ(error.line(), 0);
  }
}

TEST(LineFile, FaultNamesTheLineBeingRead) {
  const LineFolder folder("cases/short_station.dat");
  try {
    folder.load();
    FAIL() << "loaded";
  } catch (const LoadError& error) {
    EXPECT_EQ(error.line(), 4);
  }
}

}  // namespace
}  // namespace kestro
