// The status texts the tick composes: the speed and distance read-outs, the limit notices,
// the road traffic signals' texts and the advice line with its memory of the previous
// tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/display_texts.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"
#include "view/advice_line.h"
#include "view/clock_text.h"
#include "view/event_texts.h"
#include "view/limit_notice_texts.h"
#include "view/speed_texts.h"
#include "view/stop_hint.h"
#include "view/traffic_texts.h"

namespace kestro {
namespace {

// Checks the functions that turn a drive state, with the words and tables of the display texts,
// the vehicle and the line, into the strings of a view. Most tests run a table of cases, each on a
// fresh state and view, and compare the finished string, so field widths and rounding count as
// much as the words. Several put a marker such as "stale" or "kept" into the view first, to tell a
// text that was rewritten from one left alone. The clock and the advice line also depend on what
// the view remembers from the call before, so their tests call the update several times in order.
TEST(SpeedTexts, FiveWideFieldsWithTheDecimalsTheDistanceCalls) {
  struct Case {
    long double speed;
    const char* text;
  };
  // One decimal in a field of five characters, which a longer number such as 1234.5 widens. Exact
  // halves go to the even digit, so -3.25 gives -3.2, and a value that rounds to zero loses its
  // minus sign.
  for (const Case& c :
       {Case{0, "  0.0 km/h"}, Case{42.04L, " 42.0 km/h"}, Case{42.06L, " 42.1 km/h"},
        Case{120, "120.0 km/h"}, Case{1234.5L, "1234.5 km/h"}, Case{-3.25L, " -3.2 km/h"},
        Case{-0.04L, "  0.0 km/h"}})
    EXPECT_EQ(speedTextOf(c.speed), c.text) << static_cast<double>(c.speed);

  struct Remaining {
    long double cm;
    const char* text;
  };
  // The input is in centimetres and the text in metres. The number of decimals is chosen from the
  // unrounded magnitude: 500.5 cm is already beyond 5 m and gets one decimal, though it then reads
  // 5.0.
  for (const Remaining& c : {
           Remaining{0, " 0.00 m"},
           Remaining{123, " 1.23 m"},
           Remaining{500, " 5.00 m"},     // up to 5 m: two decimals
           Remaining{500.5L, "  5.0 m"},  // beyond 5 m: one
           Remaining{1000, " 10.0 m"},    // up to 10 m: one
           Remaining{1001, "   10 m"},    // beyond 10 m: none
           Remaining{123456, " 1235 m"},  // 1234.56
           Remaining{-480, "-4.80 m"},    // an overrun, by the magnitude
           Remaining{-600, " -6.0 m"},
           Remaining{-25000, " -250 m"},
           Remaining{-0.2L, " 0.00 m"},
       })
    EXPECT_EQ(remainingTextOf(c.cm), c.text) << static_cast<double>(c.cm);

  DriveState s;
  s.speed = 61.26L;
  s.stopDistance = 75012;
  ViewState view;
  composeSpeedTexts(s, view);
  EXPECT_EQ(view.speedText, " 61.3 km/h");
  EXPECT_EQ(view.remainingText, "  750 m");
}

TEST(ClockText, FormattedOnlyWhenTheSecondsValueChanges) {
  DriveState state;
  ViewState view;
  // An hour is 108000 ticks, so a second is 30: 29 more ticks leave the text alone and the 30th
  // brings 07:00:01.
  state.clockTicks = 7 * 108000;
  updateClockText(state, view);
  EXPECT_EQ(view.clockText, "07:00:00");
  view.clockText = "kept";
  state.clockTicks += 29;  // still the same second
  updateClockText(state, view);
  EXPECT_EQ(view.clockText, "kept");
  state.clockTicks += 1;
  updateClockText(state, view);
  EXPECT_EQ(view.clockText, "07:00:01");
}

// What the rules named, worded with the data the drive has. A word of the display texts
// is empty without them; what the vehicle or the line names is empty without it, and a
// row number past its table names nothing.
TEST(EventTexts, EachNamedThingInItsWordsAndNothingWithoutItsData) {
  DisplayTexts texts;
  texts.textEb = "EB";
  texts.textCars = " cars";
  // The words are joined to numbers and names as they stand, so the leading space in " cars" is
  // what separates it from the 4.
  texts.textPass = " pass";
  texts.textDoorsRight = "right";
  texts.textGears = {"N", "T", "D"};
  VehicleParams vehicle;
  vehicle.cars = 4;
  vehicle.engineRowCount = 3;
  // The first string is put before the notch number, giving "S2", and the second is the name shown
  // for the mode itself.
  vehicle.powerModes[0] = {"S", "series"};
  LineData line;
  line.stations.resize(2);
  line.stations[1].name = "B";
  // With this kind the next-station text adds textPass after the name, "次は B pass", while the
  // departed text shows the plain "B".
  line.stations[1].kind = 1;
  // The name member is a function that puts the event into the state, and text is a pointer to the
  // view field to check, so one loop can cover different fields.
  struct Case {
    const char* what;
    void (*name)(DriveState&);
    bool withData;
    std::string ViewState::*text;
    const char* shown;
  };
  const Case cases[] = {
      {"emergency", [](DriveState& s) { s.brakeWord = BrakeWord::kEmergency; }, true,
       &ViewState::brakeText, "EB"},
      {"emergency, no texts", [](DriveState& s) { s.brakeWord = BrakeWord::kEmergency; }, false,
       &ViewState::brakeText, ""},
      {"brake step, no texts",
       [](DriveState& s) {
         // The step text comes from the state's number alone and survives null data pointers,
         // where the emergency word turns empty.
         s.brakeWord = BrakeWord::kStep;
         s.brakeWordStep = 3;
       },
       false, &ViewState::brakeText, "B3"},
      {"notch",
       [](DriveState& s) {
         s.powerWord = PowerWord::kNotch;
         s.powerWordNotch = 2;
       },
       true, &ViewState::powerText, "S2"},
      {"notch of a mode past the table",
       [](DriveState& s) {
         s.powerWord = PowerWord::kNotch;
         s.powerWordMode = static_cast<int>(VehicleParams::kModeCapacity);
       },
       true, &ViewState::powerText, ""},
      {"power mode", [](DriveState& s) { s.modeWord = ModeWord::kPowerMode; }, true,
       &ViewState::modeText, "series"},
      {"direct gear of two driving gears",
       [](DriveState& s) {
         s.modeWord = ModeWord::kGearLever;
         s.modeWordValue = 2;
       },
       true, &ViewState::modeText, "D"},
      {"second direct gear",
       [](DriveState& s) {
         s.modeWord = ModeWord::kGearLever;
         s.modeWordValue = 4;
       },
       true, &ViewState::modeText, "D3"},
      {"next station",
       [](DriveState& s) {
         s.stationWord = StationWord::kNext;
         s.stationWordStation = 1;
       },
       true, &ViewState::stationText, "次は B pass"},
      {"next station, no line", [](DriveState& s) { s.stationWord = StationWord::kNext; }, false,
       &ViewState::stationText, ""},
      {"cars", [](DriveState& s) { s.carsWord = CarsWord::kCount; }, true, &ViewState::carsText,
       "4 cars"},
      {"door side", [](DriveState& s) { s.doorWord = DoorWord::kRight; }, true,
       &ViewState::doorText, "right"},
      {"departed", [](DriveState& s) { s.departedTextStation = 1; }, true,
       &ViewState::departedStationText, "B"},
      {"next stop past the table", [](DriveState& s) { s.nextStopTextStation = 2; }, true,
       &ViewState::nextStopText, ""},
      {"nothing named yet", [](DriveState&) {}, true, &ViewState::reverserText, ""},
  };
  for (const Case& c : cases) {
    DriveState s;
    c.name(s);
    ViewState view;
    // The marker shows that an empty result was really written and not just left over from a new
    // view.
    view.*c.text = "stale";
    if (c.withData)
      composeEventTexts(s, view, &texts, &vehicle, &line);
    else
      composeEventTexts(s, view, nullptr, nullptr, nullptr);
    EXPECT_EQ(view.*c.text, c.shown) << c.what;
  }
}

// Gives every label its own index as text, so an expected string shows which label was picked.
// Read "IL4320m" as label 4 followed by 320m, and "IL535km/h IL7)" as label 5, 35km/h, label 7 and
// a bracket.
DisplayTexts numberedTexts() {
  DisplayTexts texts;
  for (int n = 0; n < 25; ++n)
    texts.infoLabels[static_cast<std::size_t>(n)] = "IL" + std::to_string(n);
  return texts;
}

TEST(LimitNoticeTexts, TheFirstNoticeThatHoldsWithItsFollower) {
  const DisplayTexts texts = numberedTexts();
  // A value of 999 stands for nothing to show, in the further limit as in a notice's distance. The
  // ATS-P distance is in centimetres, while the notices carry metres.
  struct Case {
    const char* what;
    int atspTarget;
    int atspTop;
    long double atspDistance;
    long double speed;
    Notice limit;
    Notice check;
    int further;
    const char* notice;
    const char* next;
  };
  const Notice none;
  // The order is ATS-P, then the limit, then the check. The first row sets a limit and a further
  // limit too, yet only label 2 appears. A limit whose distance is 999 gives way to the check. The
  // further limit is shown only behind one of these two, closed by label 7 after a limit and label
  // 6 after a check. For the rounding, 12350 cm is 123.5 m and gives 124, while 12250 gives 122.
  const Case cases[] = {
      {"nothing", 0, 0, 0, 50, none, none, 999, "", ""},
      {"ATS-P to a stop", 1, 40, 30000, 40, {60, 300}, none, 45, "IL2", ""},
      {"ATS-P to a stop needs speed", 1, 40, 30000, 1, none, none, 999, "", ""},
      {"ATS-P without distance", 1, 40, 0, 40, none, none, 999, "", ""},
      {"ATS-P to 10 km/h", 10, 50, 12350, 30, none, none, 999, "10km/h IL3124m", ""},
      {"rounded to even", 10, 50, 12250, 30, none, none, 999, "10km/h IL3122m", ""},
      {"pattern 30 km/h above", 10, 60, 12350, 30, none, none, 999, "", ""},
      {"at 10 km/h", 10, 30, 12350, 10, none, none, 999, "", ""},
      {"limit", 0, 0, 0, 50, {45, 320}, {25, 100}, 999, "45km/h IL4320m", ""},
      {"limit and further", 0, 0, 0, 50, {45, 320}, none, 35, "45km/h IL4320m", "IL535km/h IL7)"},
      {"limit without distance",
       0,
       0,
       0,
       50,
       {45, 999},
       {25, 100},
       35,
       "25km/h 照査まで100m",
       "IL535km/h IL6)"},
      {"check", 0, 0, 0, 50, none, {25, 100}, 999, "25km/h 照査まで100m", ""},
      {"further alone", 0, 0, 0, 50, none, none, 35, "", ""},
  };
  for (const Case& c : cases) {
    DriveState s;
    ViewState view;
    // Both fields are marked because both must be rewritten, even when there is no notice.
    view.limitNoticeText = "stale";
    view.nextLimitText = "stale";
    s.atspTarget = c.atspTarget;
    s.atspTop = c.atspTop;
    s.atspDistance = c.atspDistance;
    s.speed = c.speed;
    s.limitNotice = c.limit;
    s.checkNotice = c.check;
    s.furtherNotice = c.further;
    composeLimitNoticeTexts(s, view, &texts);
    EXPECT_EQ(view.limitNoticeText, c.notice) << c.what;
    EXPECT_EQ(view.nextLimitText, c.next) << c.what;
  }
  DriveState s;
  ViewState view;
  s.limitNotice = {45, 320};
  // Without display texts the label drops out, but the speed and the distance remain.
  composeLimitNoticeTexts(s, view, nullptr);
  EXPECT_EQ(view.limitNoticeText, "45km/h 320m");
}

// The road traffic signals' texts: the distance to the nearest approach point or light
// ahead, and the notice the lights raised or took down.
TEST(TrafficTexts, DistanceToTheApproachOrTheLightAndTheNotice) {
  DisplayTexts texts;
  texts.textDistance1 = "踏切";
  texts.textDistance2 = "信号";
  texts.textTrafficSignal = "信号変化";
  // The first light's approach point at 500 m, the light at 600 m; a second light 900 m
  // along, its approach point where the case puts it (0: no second light).
  TrafficSignalRow first;
  first.approachDistance = 50000;
  first.lightDistance = 60000;
  first.phaseTicks.fill(100);
  struct Case {
    const char* what;
    long double position;
    int noApproach;
    int phaseFlag;  // of the first light's phase
    long double secondApproach;
    const char* text;
  };
  // The metres are the mark minus the position, rounded with ties to even: 50000 - 40150 is 98.5 m
  // and shows 98, and 49.5 shows 50. A text needs at most 99 m to go, and a light just passed
  // still counts, with a negative distance, at 4 m but not at 5 m. Such a light ends the scan, so
  // the next approach point stays unnamed until the first light is far enough behind, as at 62000.
  const Case cases[] = {
      {"nothing within 99 m", 40000, 0, 0, 0, ""},
      {"the approach point, ties to even", 40150, 0, 0, 0, "踏切 98m"},
      {"49.5 m", 45050, 0, 0, 0, "踏切 50m"},
      {"at the approach point the light is beyond 99 m", 50000, 0, 0, 0, ""},
      {"the light", 50200, 0, 0, 0, "信号 98m"},
      {"without an approach point", 45000, 1, 0, 0, ""},
      {"without an approach point, the light", 51000, 1, 0, 0, "信号 90m"},
      {"a light in a flag 1 phase: no text", 50200, 0, 1, 0, ""},
      {"just passed", 60400, 0, 0, 0, "信号 -4m"},
      {"5 m past", 60500, 0, 0, 0, ""},
      // The second light's approach point, 47 m ahead, is not named.
      {"the first light ends the scan", 60300, 0, 0, 65000, "信号 -3m"},
      {"even when it has no text", 60300, 0, 1, 65000, ""},
      {"the approach of the next light", 62000, 0, 0, 65000, "踏切 30m"},
      {"a later approach replaces an earlier", 45000, 0, 0, 52000, "踏切 70m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineData line;
    // Works on a copy, so a case's flags do not leak into the next one.
    TrafficSignalRow light = first;
    light.noApproach = c.noApproach;
    light.phaseFlag[0] = c.phaseFlag;
    line.trafficSignals = {light};
    // The second light itself stands at 1500 m, out of reach of every position used here, so only
    // its approach point can matter.
    if (c.secondApproach != 0) {
      TrafficSignalRow second = first;
      second.approachDistance = static_cast<std::int64_t>(c.secondApproach);
      second.lightDistance = 150000;
      line.trafficSignals.push_back(second);
    }
    DriveState s;
    s.position = c.position;
    ViewState view;
    // The distance text is rebuilt on every call, while the notice text changes only when a notice
    // is raised or cleared.
    view.trafficText1 = "stale";
    view.trafficText2 = "kept";
    composeTrafficTexts(view, s, line, &texts, ApproachNotice::kUnchanged);
    EXPECT_EQ(view.trafficText1, c.text);
    EXPECT_EQ(view.trafficText2, "kept");
  }

  LineData line;
  DriveState s;
  ViewState view;
  // The line has no signals here, which shows that the notice depends on the last argument alone.
  // It must survive the unchanged call in between, since raising happens only once.
  composeTrafficTexts(view, s, line, &texts, ApproachNotice::kRaised);
  EXPECT_EQ(view.trafficText2, "信号変化");
  composeTrafficTexts(view, s, line, &texts, ApproachNotice::kUnchanged);
  EXPECT_EQ(view.trafficText2, "信号変化");
  composeTrafficTexts(view, s, line, &texts, ApproachNotice::kCleared);
  EXPECT_EQ(view.trafficText2, "");
}

// base_ is a state that gives no advice: frame 1000 is far from the turnback place at 5000, a stop
// distance of 0 is too near for the speed rule, and 999 is none of the signal images the rules
// look for. Changing it would disturb the cases that expect an empty candidate.
class AdviceLineTest : public ::testing::Test {
 protected:
  AdviceLineTest() {
    line_.movieStops = {5000};
    base_.videoFrame = 1000;
    base_.stopDistance = 0;
    base_.signalImage = 999;
  }

  std::string candidate(const DriveState& s) const { return adviceCandidate(s, &line_, &texts_); }

  DisplayTexts texts_ = numberedTexts();
  LineData line_;
  DriveState base_;
};

TEST_F(AdviceLineTest, EachRuleInItsTurn) {
  using Set = void (*)(DriveState&);
  struct Case {
    const char* what;
    Set set;
    const char* candidate;
  };
  // A candidate is a leading "0" followed by the labels of the rules that held, in their order; no
  // rule gives an empty string. The speed rules compare rounded values: 0.5 counts as standing and
  // 0.6 does not, and 55.6 is above 55 while 55.4 is not. The turnback advice starts less than 200
  // frames before the place, at 4801 but not at 4800.
  const Case cases[] = {
      {"nothing", [](DriveState&) {}, ""},
      {"power in a timed movie",
       [](DriveState& s) {
         s.movieState = MovieState::kTimedSwitch;
         s.powerNotch = 1;
       },
       "0IL10"},
      {"ATS cut out under power",
       [](DriveState& s) {
         s.atsActive = false;
         s.powerNotch = 2;
       },
       "0IL20"},
      {"ATS off in beginner mode",
       [](DriveState& s) {
         s.atsActive = false;
         s.atsBeginnerMode = true;
         s.powerNotch = 2;
       },
       ""},
      {"standing before the turnback place", [](DriveState& s) { s.videoFrame = 4801; }, "0IL21"},
      {"at the turnback place", [](DriveState& s) { s.videoFrame = 5000; }, "0IL21"},
      {"200 frames before it", [](DriveState& s) { s.videoFrame = 4800; }, ""},
      {"at 0.5 km/h, standing (halves to even)",
       [](DriveState& s) {
         s.videoFrame = 4900;
         s.speed = 0.5L;
       },
       "0IL21"},
      {"rolling before it",
       [](DriveState& s) {
         s.videoFrame = 4900;
         s.speed = 0.6L;
       },
       ""},
      {"ATS-P brakes at speed",
       [](DriveState& s) {
         s.safetyServiceBrake = true;
         s.atspState = AtspState::kBraking;
         s.speed = 30;
       },
       "0IL11"},
      {"ATS-P brakes to a stop, stopped",
       [](DriveState& s) {
         s.safetyServiceBrake = true;
         s.atspState = AtspState::kBrakingToStop;
       },
       "0IL12"},
      {"ATC brakes: the candidate stays, the rest is skipped",
       [](DriveState& s) {
         // The service brake is on without a braking ATS-P state. The turnback advice already
         // found is kept, but the vigilance rule, which 700 ticks would meet, is no longer
         // reached.
         s.safetyServiceBrake = true;
         s.atspState = AtspState::kPatternApproach;
         s.videoFrame = 4900;
         s.vigilanceTicks = 700;
       },
       "0IL21"},
      {"emergency on the alarm at speed",
       [](DriveState& s) {
         s.safetyEmergency = true;
         s.atsAlarm = true;
         s.speed = 20;
       },
       "0IL11"},
      {"emergency, stopped",
       [](DriveState& s) {
         s.safetyEmergency = true;
         s.atsAlarm = true;
       },
       "0IL12"},
      {"emergency at speed without alarm",
       [](DriveState& s) {
         // The emergency brake ends the search even when it has no advice of its own, so the 700
         // vigilance ticks add nothing.
         s.safetyEmergency = true;
         s.speed = 20;
         s.vigilanceTicks = 700;
       },
       ""},
      {"alarm ringing", [](DriveState& s) { s.atsAlarm = true; }, "0IL13"},
      {"vigilance", [](DriveState& s) { s.vigilanceTicks = 601; }, "0IL14"},
      {"vigilance at 600", [](DriveState& s) { s.vigilanceTicks = 600; }, ""},
      {"caution above 55",
       [](DriveState& s) {
         s.signalImage = 23;
         s.speed = 55.6L;
       },
       "0IL15"},
      {"caution at 55",
       [](DriveState& s) {
         s.signalImage = 23;
         s.speed = 55.4L;
       },
       ""},
      {"reduced above 75",
       [](DriveState& s) {
         s.signalImage = 24;
         s.speed = 76;
       },
       "0IL16"},
      {"restricted above 25",
       [](DriveState& s) {
         s.signalImage = 18;
         s.speed = 26;
       },
       "0IL17"},
      {"too fast for the stop alone",
       [](DriveState& s) {
         // 80 km/h is 22.2 m/s, and 16 times that is 355.6 m. At this speed the advice shows with
         // 480 m to the stop and is gone at 481 m, so the limit lies above the plain product;
         // within 250 m it is silent.
         s.speed = 80;  // 16 x 22.2 = 355.6 m
         s.stopDistance = 48000;
       },
       "0IL18"},
      {"too fast for the stop and the signal",
       [](DriveState& s) {
         s.speed = 80;
         s.stopDistance = 48000;
         s.signalImage = 8;
       },
       "0IL15IL18"},
      {"slow enough for the stop",
       [](DriveState& s) {
         s.speed = 80;
         s.stopDistance = 48100;
       },
       ""},
      {"within 250 m of the stop",
       [](DriveState& s) {
         s.speed = 80;
         s.stopDistance = 25000;
       },
       ""},
      {"appended to an earlier advice",
       [](DriveState& s) {
         // Later advice is added behind the earlier label, and the leading "0" appears only once.
         s.movieState = MovieState::kTimedSwitch;
         s.powerNotch = 1;
         s.speed = 80;
         s.stopDistance = 48000;
       },
       "0IL10IL18"},
      {"stalled engine overrides",
       [](DriveState& s) {
         // The alarm alone would give label 13; the stall text replaces the whole candidate. It is
         // fixed wording, not one of the labels, and needs the train at rest.
         s.powerNotch = 1;
         s.engineState = 0;
         s.atsAlarm = true;
       },
       "0エンストしました。変速レバーを変速段に入れてエンジンを再始動してください。"},
      {"stalled engine rolling",
       [](DriveState& s) {
         s.powerNotch = 1;
         s.engineState = 0;
         s.speed = 3;
       },
       ""},
  };
  for (const Case& c : cases) {
    // Starts from a fresh copy, so what one case sets cannot reach the next.
    DriveState s = base_;
    c.set(s);
    EXPECT_EQ(candidate(s), c.candidate) << c.what;
  }
  // A line without a turnback place has nothing to approach at frame 0.
  DriveState s = base_;
  s.videoFrame = 0;
  line_.movieStops.clear();
  EXPECT_EQ(candidate(s), "");
  EXPECT_EQ(adviceCandidate(s, nullptr, nullptr), "");
}

// The view remembers the last candidate, and only a different one rewrites infoText, without the
// leading "0". A change also sets shownFrame to videoFrame - 1, 999 for frame 1000, so that the
// frame counts as not yet shown. The calls build on each other and must stay in this order.
TEST_F(AdviceLineTest, OnlyAChangedCandidateTouchesTheLineAndRedrawsTheFrame) {
  DriveState s = base_;
  ViewState view;
  s.shownFrame = 7;
  updateAdviceLine(s, view, &line_, &texts_);
  EXPECT_EQ(s.shownFrame, 7);  // empty, as both start
  EXPECT_EQ(view.infoText, "");

  s.atsAlarm = true;
  updateAdviceLine(s, view, &line_, &texts_);
  EXPECT_EQ(view.infoText, "IL13");
  EXPECT_EQ(s.shownFrame, 999);

  // The counter moves on so that a needless redraw would show up as 1009 instead of 999.
  s.videoFrame = 1010;
  view.infoText = "kept";  // unchanged candidate: the line is left as it stands
  updateAdviceLine(s, view, &line_, &texts_);
  EXPECT_EQ(view.infoText, "kept");
  EXPECT_EQ(s.shownFrame, 999);

  s.atsAlarm = false;  // cleared: a change too
  updateAdviceLine(s, view, &line_, &texts_);
  EXPECT_EQ(view.infoText, "");
  EXPECT_EQ(s.shownFrame, 1009);
  EXPECT_EQ(view.adviceCandidate, "");
}

// A train at rest near a station it has not served, outside the window, doors shut, is told
// how far from the mark it stands (cm in the state, m in the text) and why the doors stay
// shut; anywhere else the hint is empty.
TEST(StopHint, SaysHowFarFromTheMarkTheTrainStandsOutsideTheWindow) {
  LineData line;
  StationData first;
  first.kind = 0;
  first.stopPointDistance = 10000;
  StationData passed;  // run through: never stopped at
  passed.kind = 1;
  passed.stopPointDistance = 200000;
  StationData second;
  second.kind = 0;
  // The tolerance is in centimetres and supplies the ±5.0 m of the text, while the front and rear
  // marks, 5 m either side of the stop point, bound the window.
  second.stopTolerance = 500;
  second.stopPointDistance = 500000;
  second.frontMarkDistance = 499500;
  second.rearMarkDistance = 500500;
  line.stations = {first, passed, second};
  const std::string doors = "ドアは停止位置から±5.0 m以内でのみ開きます。";

  const std::string shortBy64 = "停止位置の64.0 m手前に停車しています。";
  const std::string countsOnly = "停車は停止位置から±5.0 m以内でのみ扱われます。";
  struct Case {
    const char* what;
    long double position;
    long double speed;
    bool doorsOpen;
    bool served;  // the stop at the station already made
    int kind;
    int oneMan;
    std::string hint;
  };
  // The distance is measured from the stop point and not from the edge of the window: 500000 -
  // 499490 is 510 cm, shown as 5.1 m, though the train is only 10 cm outside. The front mark
  // itself belongs to the window. At 469000 the train is 310 m short, too far for a hint. Kind 2
  // and a one-man line keep the first sentence but change the second.
  const Case cases[] = {
      {"64 m short", 493600, 0, false, false, 0, 0, shortBy64 + doors},
      {"12.3 m beyond", 501230, 0, false, false, 0, 0,
       "停止位置を12.3 m行き過ぎて停車しています。" + doors},
      {"just outside the front mark", 499490, 0, false, false, 0, 0,
       "停止位置の5.1 m手前に停車しています。" + doors},
      {"on the front mark", 499500, 0, false, false, 0, 0, ""},
      {"inside the window", 500300, 0, false, false, 0, 0, ""},
      {"still moving", 493600, 0.2L, false, false, 0, 0, ""},
      {"doors open", 493600, 0, true, false, 0, 0, ""},
      {"the stop already made", 493600, 0, false, true, 0, 0, ""},
      {"farther than the station's reach", 469000, 0, false, false, 0, 0, ""},
      {"at the passed station's mark", 200000, 0, false, false, 0, 0, ""},
      {"a stop without doors", 493600, 0, false, false, 2, 0, shortBy64 + countsOnly},
      {"a one-man line", 493600, 0, false, false, 0, 1, shortBy64 + countsOnly},
  };
  for (const Case& c : cases) {
    // The line is shared by the cases, so each one sets both values again.
    line.stations[2].kind = c.kind;
    line.oneMan = c.oneMan;
    DriveState s;
    s.position = c.position;
    s.speed = c.speed;
    s.doorsOpen = c.doorsOpen;
    // The flags need an entry for each of the three stations before the last one can be set.
    s.stationFlags.resize(3);
    s.stationFlags[2].stopHandled = c.served;
    EXPECT_EQ(stopHint(s, line), c.hint) << c.what;
  }
}

}  // namespace
}  // namespace kestro
