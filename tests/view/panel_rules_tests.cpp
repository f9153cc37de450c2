// The cab panel's rules: drive states against needle angles, bar places, lamps and the
// frames of the strips, as a scene shows them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data/vehicle_params.h"
#include "route/line_data.h"
#include "view/analog_clock.h"
#include "view/panel_frames.h"
#include "view/panel_lamps.h"
#include "view/panel_needles.h"
#include "view/panel_others.h"
#include "view/panel_rules.h"
#include "view/panel_sprites.h"
#include "view/scene_builder.h"
#include "view/sprite_layer.h"
#include "view/train_monitor.h"

namespace kestro {
namespace {

// Gives a picture of opaque black pixels. The frame counts and cell positions tested here come
// from a picture's size, so its content plays no part. The product is taken in int before the
// cast, which is ample for sizes of a few dozen pixels.
Picture blankPicture(int width, int height) {
  return {width, height,
          std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0xFF000000u)};
}

// Builds the meter that the rules turn into an angle, in most cases as zero + value x scale in
// degrees. meter(0.1, -90) puts 1500 at 150 - 90 = 60 degrees. The mode matters to the ammeter and
// low to the speedometer; other needles leave both at 0.
Meter meter(double scale, int zero, int mode = 0, double low = 0) {
  Meter m;
  m.fileName = "needle.bmp";
  m.scale = scale;
  m.zeroAngle = zero;
  m.ammeterMode = mode;
  m.scaleLow = low;
  return m;
}

// The factor is 1023 / 360, so 90 degrees gives 255.75 and rounds to 256, and -90 mirrors it.
// Expected values elsewhere in these tests go through needleRotation too, so this test alone pins
// the factor and the rounding with plain numbers.
TEST(PanelNeedles, AnglesTurnInWholeUnitsOf1024PerTurnWith360DegreesAt1023) {
  EXPECT_EQ(needleRotation(360), 1023);
  EXPECT_EQ(needleRotation(0), 0);
  EXPECT_EQ(needleRotation(90), 256);                  // 255.75
  EXPECT_EQ(needleRotation(-90), -256);                // halves and beyond away from zero alike
  // The long double literal sits right at the half unit: 0.175953 x 1023 / 360 = 0.5. Rounding
  // halves to even or cutting the fraction off would give 0 here.
  EXPECT_EQ(needleRotation(0.17595307917888564L), 1);  // 0.5 unit rounds away from zero
}

// Compares rotations rather than degrees, so the inexact double 0.1 in the scale disappears in the
// rounding to whole units.
TEST(PanelNeedles, TheAmmeterDeflectionTurnsWithTheReverserAndItsZeroAngleDoesNot) {
  struct Case {
    int mode, zero, shown, reverser;
    long double degrees;
  };
  // In mode 0 the angle is zero + shown x scale x reverser: 20 + 300 x 0.1 x -1 = -10. Mode 1
  // takes the magnitude of the current first, so -300 with reverser 1 gives 20 + 30 = 50. Reverser
  // 0 removes the deflection and leaves the zero angle.
  const Case cases[] = {
      {0, 0, 300, 1, 30},   {0, 0, 300, -1, -30},  {0, 0, -300, 1, -30},
      {0, 20, 300, 1, 50},  {0, 20, 300, -1, -10},  // z stays at +20
      {0, 20, 300, 0, 20},  {1, 20, -300, 1, 50},  {1, 20, -300, -1, -10},
      {2, 20, 300, -1, 20}, {2, 20, -900, 0, 20},  // mode 2: always the zero angle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "mode " << c.mode << " shown " << c.shown << " reverser " << c.reverser);
    EXPECT_EQ(ammeterRotation(meter(0.1, c.zero, c.mode), c.shown, c.reverser),
              needleRotation(c.degrees));
  }
}

// Feeds each result of smoothAmmeter back in as the next shown value, as successive drawn frames
// do, and checks every step as well as the end. The pair 7 -> 7 never enters the loop and so
// covers a needle already at rest.
TEST(PanelNeedles, TheAmmeterSettlesOnItsTargetFromEitherSideAndThroughZero) {
  struct Case {
    int shown, target;
  };
  // The pairs cross zero, start or end on it, and include gaps of a single ampere. Those small
  // gaps matter most: from -1 to 0 the midpoint -0.5 rounds away from zero back to -1, so halving
  // alone would never arrive.
  const Case cases[] = {{-200, 200}, {100, 0}, {0, 100}, {200, -200}, {0, -1},
                        {-1, 0},     {3, 0},   {7, 7},   {-5, -300},  {1000000, -1000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shown << " -> " << c.target);
    int shown = c.shown;
    int frames = 0;
    // The cap of 64 frames ends the loop if the value stalls or swings round the target, so that a
    // broken rule fails the test instead of hanging it.
    while (shown != c.target && frames < 64) {
      const int next = smoothAmmeter(shown, c.target);
      // Every frame halves the gap at least, and never passes the target.
      EXPECT_LE(std::abs(c.target - next), std::abs(c.target - shown) / 2 + 1);
      // The gaps before and after the step must not have opposite signs. The product is taken in
      // long long because the widest pair gives 2000000 x 1000000 and more, beyond a 32-bit int.
      EXPECT_GE((c.target - next) * static_cast<long long>(c.target - shown), 0);
      // Each frame short of the target must move the needle, or it would stick beside its target
      // for good.
      EXPECT_NE(next, shown);
      shown = next;
      ++frames;
    }
    EXPECT_EQ(shown, c.target);
    // The widest gap is 2000000, a little under 2 to the 21st (2097152), so about 21 halvings
    // bring it down to 1 A and one more frame closes it.
    EXPECT_LE(frames, 22);
  }
  // Halves, rounded away from zero.
  EXPECT_EQ(smoothAmmeter(0, 100), 50);
  // Up and down are symmetric around the midpoint. In the next line the midpoint 2.5 goes to 3,
  // the half rounded away from zero.
  EXPECT_EQ(smoothAmmeter(100, 0), 50);
  EXPECT_EQ(smoothAmmeter(0, 5), 3);
  EXPECT_EQ(smoothAmmeter(-200, 200), 0);
  EXPECT_EQ(smoothAmmeter(10, 11), 11);  // within 1 A: on the target
}

// An empty result means that the dial has no angle for that speed and the caller must keep the
// last one. TheSpeedometerKeepsItsAngleWhereTheDialShowsNothing checks that holding; here the bare
// rule is checked.
TEST(PanelNeedles, SpeedometerScalesAndTheSpeedsItKeepsItsAngleAt) {
  struct Case {
    double low;
    long double speed;
    bool shown;
    long double degrees;
  };
  // The scale breaks at speed 10: below it scaleLow applies, above it scale. Speed 100 gives 30 +
  // 10 x 1.5 + 90 x 1 = 135 and speed 5 gives 30 + 7.5 = 37.5. A scaleLow of 0 means a single
  // scale, so 10 gives 30 + 10 = 40. Negative speeds use their magnitude, yet -0.5 has no angle
  // while -1 has one. From 160 up, in either direction, there is none.
  const Case cases[] = {
      {1.5, 10, true, 45},   {1.5, 5, true, 37.5},        {0, 10, true, 40},
      {1.5, 0, true, 30},    {1.5, 100, true, 135},       {1.5, -5, true, 37.5},
      {1.5, -1, true, 31.5}, {1.5, -0.5, false, 0},       {1.5, 160, false, 0},
      {1.5, -160, false, 0}, {1.5, 159.9L, true, 194.9L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "low " << c.low << " speed " << c.speed);
    const auto degrees = speedometerDegrees(meter(1.0, 30, 0, c.low), c.speed);
    // An ASSERT, because the next lines dereference the optional and must not be reached when it
    // is empty against expectation.
    ASSERT_EQ(degrees.has_value(), c.shown);
    if (c.shown) {
      EXPECT_NEAR(static_cast<double>(*degrees), static_cast<double>(c.degrees), 1e-9);
    }
  }
}

// Two rules work together: the speed's magnitude is rounded to a whole frame, and a frame outside
// the strip leaves the one shown before. Every case starts from frame 7, so a 7 in the last column
// means that the frame was held.
TEST(PanelStrips, AValueWithoutAFrameLeavesTheFrameShown) {
  struct Case {
    int shown;
    long double speed;
    int frameCount, frame;
  };
  // The range is tested after rounding: 199.4 becomes 199, the last of 200 frames, while 199.5
  // becomes 200 and is held. With a count of 0 no frame is valid, not even frame 0.
  const Case cases[] = {
      {7, 42.4L, 200, 42}, {7, 42.5L, 200, 43},   {7, -42.5L, 200, 43},
      {7, -0.4L, 200, 0},  {7, 199.4L, 200, 199}, {7, 199.5L, 200, 7},  // 200 has no digits
      {7, -250, 200, 7},   {7, 150, 100, 7},                            // beyond the strip's frames
      {7, 99, 100, 99},    {7, 0, 0, 7},                                // no picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed);
    EXPECT_EQ(digiSpeedFrame(c.shown, c.speed, c.frameCount), c.frame);
  }
  // The arguments are the frame shown, the frame wanted and the count. Valid frames run from 0 to
  // count - 1, so 5 of 5 and -1 are both refused and 4 is taken.
  EXPECT_EQ(heldFrame(3, 5, 5), 3);
  EXPECT_EQ(heldFrame(3, -1, 5), 3);
  EXPECT_EQ(heldFrame(3, 4, 5), 4);
  // Cells are counted across and down: 50 / 10 = 5 columns times 20 / 10 = 2 rows. In the next
  // line a cell height of 0 stands for the full height of the picture, and an empty picture has no
  // frames whatever the cell size.
  EXPECT_EQ(stripFrameCount(blankPicture(50, 20), 10, 10), 10);
  EXPECT_EQ(stripFrameCount(blankPicture(55, 10), 10, 0), 5);  // a cut cell is no frame
  EXPECT_EQ(stripFrameCount(Picture{}, 10, 10), 0);
}

// Holds a vehicle with two power notches, one that pulls and one that retards, and a state that
// the cases overwrite. The lamp rules are plain functions of these two, so no scene or sprite is
// needed.
class PanelLampsTest : public ::testing::Test {
 protected:
  PanelLampsTest() {
    vehicle_.notchRowCount = 2;
    // Rows count from 0 and notches from 1, so this is notch 1. The sign of startAccel decides
    // whether a notch retards.
    vehicle_.notchRows[0].startAccel = 2.5;
    vehicle_.notchRows[1].startAccel = -1.0;  // a retarding notch
    // With eight brake steps, brake notch -8 is the emergency position and -3 a service one.
    state_.brakeStepCount = 8;
  }
  VehicleParams vehicle_;
  DriveState state_;
};

// The lamps do not all read the same input. The handle positions (powerNotch, brakeNotch) can
// differ from the notches in effect (activePowerNotch, activeBrakeNotch), and several cases exist
// just to tell the two apart.
TEST_F(PanelLampsTest, PowerElectricRegenerationAndAirLampsFollowTheCommandsInEffect) {
  struct Case {
    const char* what;
    int doorLock;
    bool doorsOpen;
    int powerNotch, activePower, brakeNotch, activeBrake;
    bool hold;
    long double elb;
    int wheelForce, resistance;
    bool power, regeneration, electric, air;
  };
  // "Power delay" has the handle at 1 but notch 0 in effect, so nothing lights. "Handle at
  // emergency" has the handle at -8 with -3 still in effect: the electric lamp goes out by the
  // handle, while the regeneration and air lamps stay lit by the notch in effect. Open doors
  // darken the power, regeneration and electric lamps if doorLock is set, but not the air lamp. A
  // hold brake lights regeneration when resistanceForce is above zero, as on a climb, and not at
  // 0.
  const Case cases[] = {
      {"released", 0, false, 0, 0, 0, 0, false, 0, 0, 0, false, false, false, false},
      {"powering", 0, false, 1, 1, 0, 0, false, 0, 1000, 0, true, false, true, false},
      {"power delay", 0, false, 1, 0, 0, 0, false, 0, 0, 0, false, false, false, false},
      {"doors open, interlock", 1, true, 1, 1, 0, 0, false, 0, 1000, 0, false, false, false, false},
      {"doors open, none", 0, true, 1, 1, 0, 0, false, 0, 1000, 0, true, false, true, false},
      {"service, electric", 0, false, 0, 0, -3, -3, false, 120, -500, 0, false, true, true, true},
      {"service, air only", 0, false, 0, 0, -3, -3, false, 0, -500, 0, false, false, false, true},
      {"service, interlock", 1, true, 0, 0, -3, -3, false, 120, -500, 0, false, false, false, true},
      {"emergency", 0, false, 0, 0, -8, -8, false, 120, -500, 0, false, false, false, false},
      {"handle at emergency", 0, false, 0, 0, -8, -3, false, 120, -500, 0, false, true, false,
       true},
      {"hold against a climb", 0, false, 0, 0, 0, 0, true, 50, 0, 300, false, true, false, false},
      {"hold on the level", 0, false, 0, 0, 0, 0, true, 50, 0, 0, false, false, false, false},
      // Notch 2 retards: its row starts negative.
      {"retarding notch", 0, false, 2, 2, 0, 0, false, 0, -800, 0, true, true, true, false},
      {"powering notch pulled back", 0, false, 1, 1, 0, 0, false, 0, -800, 0, true, false, true,
       false},
      // Past the table: no row, no retarding.
      {"notch past the table", 0, false, 3, 3, 0, 0, false, 0, -800, 0, true, false, true, false},
  };
  // The fixture's state carries over from case to case, so each pass must set every field that a
  // case names. A field left out here would keep the value of the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vehicle_.doorLock = c.doorLock;
    state_.doorsOpen = c.doorsOpen;
    state_.powerNotch = c.powerNotch;
    state_.activePowerNotch = c.activePower;
    state_.brakeNotch = c.brakeNotch;
    state_.activeBrakeNotch = c.activeBrake;
    state_.holdBrake = c.hold;
    state_.elbCurrent = c.elb;
    state_.wheelForce = c.wheelForce;
    state_.resistanceForce = c.resistance;
    EXPECT_EQ(powerLampLit(state_, vehicle_), c.power);
    EXPECT_EQ(regenerationLampLit(state_, vehicle_), c.regeneration);
    EXPECT_EQ(electricLampLit(state_, vehicle_), c.electric);
    EXPECT_EQ(airBrakeLampLit(state_), c.air);
  }
}

// Both notches must be set for a retarding power notch to light the lamp. The steps build on one
// another: handle first, then the notch in effect, then the handle back to 0.
TEST_F(PanelLampsTest, RegenerationWaitsForTheRetardingNotchToTakeEffect) {
  // Notch 1 retards here; during the power delay the notch in effect is still 0 and has no
  // row, so the lamp stays dark until the notch is in effect.
  vehicle_.notchRows[0].startAccel = -1.0;
  state_.powerNotch = 1;
  state_.wheelForce = -800;
  state_.activePowerNotch = 0;
  EXPECT_FALSE(regenerationLampLit(state_, vehicle_));
  state_.activePowerNotch = 1;
  EXPECT_TRUE(regenerationLampLit(state_, vehicle_));
  state_.powerNotch = 0;  // handle back to 0 while the old notch is still in effect
  EXPECT_FALSE(regenerationLampLit(state_, vehicle_));
}

// Runs each case over all eleven rows and compares the whole list of rows shown, so a row lit by
// mistake fails as surely as one left dark.
TEST(PanelOthers, RowsShowTheirRoles) {
  VehicleParams vehicle;
  LineData line;
  line.stations.resize(2);
  // Station 1 is marked and station 0 is not. The mark chooses between rows 0 and 1 while the
  // doors are commanded open, and it shows nothing once they are shut.
  line.stations[1].doorPanelMark = 1;
  DriveState s;
  // The flags run parallel to line.stations, one entry for each station, so both are sized to 2.
  s.stationFlags.resize(2);
  struct Case {
    const char* what;
    bool doorCommand;
    int windowStation;  // -1 none
    bool right;
    EngineType engine;
    int engineState;
    bool rush;
    AtsType ats;
    std::vector<int> shown;
  };
  // Rows 3 and 6 split the diesel engine by its state: any running or cranking state (1 or -1)
  // shows row 3, and 0 shows row 6. An electric vehicle shows neither, although its engineState is
  // 1.
  const Case cases[] = {
      {"nothing", false, -1, false, EngineType::kElectric, 1, false, AtsType::kAtsS, {}},
      {"doors open", true, 0, false, EngineType::kElectric, 1, false, AtsType::kAtsS, {0}},
      {"doors open, marked station",
       true,
       1,
       false,
       EngineType::kElectric,
       1,
       false,
       AtsType::kAtsS,
       {1}},
      {"marked station, doors shut",
       false,
       1,
       false,
       EngineType::kElectric,
       1,
       false,
       AtsType::kAtsS,
       {}},
      {"right side", false, -1, true, EngineType::kElectric, 1, false, AtsType::kAtsS, {2}},
      {"diesel running", false, -1, false, EngineType::kDiesel, 1, false, AtsType::kAtsS, {3}},
      {"diesel cranking", false, -1, false, EngineType::kDiesel, -1, false, AtsType::kAtsS, {3}},
      {"diesel stopped", false, -1, false, EngineType::kDiesel, 0, false, AtsType::kAtsS, {6}},
      {"announcement", false, -1, false, EngineType::kElectric, 1, true, AtsType::kAtsS, {4}},
      {"ATS-P", false, -1, false, EngineType::kElectric, 1, false, AtsType::kAtsP, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.doorCommand = c.doorCommand;
    // Both flags are written in every pass, so -1 clears the window that an earlier case left set.
    s.stationFlags[0].inWindow = c.windowStation == 0;
    s.stationFlags[1].inWindow = c.windowStation == 1;
    s.rightDoorSide = c.right;
    vehicle.engineType = c.engine;
    s.engineState = c.engineState;
    s.rushImageShown = c.rush;
    vehicle.atsType = c.ats;
    std::vector<int> shown;
    for (int row = 0; row < 11; ++row) {
      if (otherImageShown(row, s, vehicle, &line))
        shown.push_back(row);
    }
    EXPECT_EQ(shown, c.shown);
  }
  // Without the line no station is marked.
  s.doorCommand = true;
  // Station 1 is the marked one, but with a null line its mark cannot be looked up, so the doors
  // fall back to row 0.
  s.stationFlags[1].inWindow = true;
  EXPECT_TRUE(otherImageShown(0, s, vehicle, nullptr));
}

// A layer with one sprite of every panel element the rules set, and a vehicle whose
// strips have 5 frames.
class CabPanelTest : public ::testing::Test {
 protected:
  // The sprites share two plain pictures, "lamp" for whole images and "strip" for framed ones. All
  // whole images stand at x 100, y 600, so a needle bar that ends up at another y was moved by the
  // rules.
  CabPanelTest() {
    layer_.addPicture("lamp", blankPicture(8, 8), 0, 0);
    layer_.addPicture("strip", blankPicture(50, 10), 10, 10);
    for (const char* name :
         {"img_Lamp_Door",   "img_Lamp_Power",     "img_Lamp_EB",    "img_Lamp_Gen",
          "img_Lamp_Air",    "img_Lamp_fin",       "img_Lamp_Ele",   "img_Lamp_Ats1",
          "img_Lamp_Ats2",   "img_Lamp_Atsp1",     "img_Lamp_Atsp2", "img_Lamp_Fwd",
          "img_Lamp_Bck",    "img_Lamp_stopalert", "img_Lamp_const", "img_Needle_speed",
          "img_Needle_MR",   "img_Needle_ER",      "img_Needle_BC",  "img_Needle_BP",
          "img_Needle_SAP",  "img_Needle_V",       "img_Needle_I",   "img_Needle_BC_L",
          "img_Needle_MR_L", "img_other0",         "img_other5"})
      layer_.createSprite(name, "lamp", 100, 600, 50);
    for (const char* name : {"img_lamp_p", "img_lamp_b", "img_lamp_p2", "img_lamp_b2",
                             "img_lamp_gear", "img_gearlever", "img_digi_speed", "img_cabsignal"})
      layer_.createSprite(name, "strip", 10, 700, 31);
    PanelLayout& p = vehicle_.panelLayout;
    // The number of frames comes from these layout images, not from the layer's "strip" picture,
    // so both are given the same 50 x 10 size with 10 px cells: frames 0 to 4.
    for (PatternImage* image : {&p.notchImageP, &p.notchImageB, &p.notchImageP2, &p.notchImageB2,
                                &p.gearImage, &p.gearLeverImage, &p.digiSpeed, &p.cabSignalImage}) {
      image->picture = blankPicture(50, 10);
      image->patternWidth = 10;
      image->patternHeight = 10;
    }
    // Covers rows 0 to 5. Sprites exist for rows 0 and 5 alone, which is enough for the doors and
    // the ATS type.
    p.otherImageCount = 6;
    // Each meter has its own scale and some their own zero, so a needle wired to the wrong meter
    // or pressure would show a different angle.
    p.needleSpeed = meter(1.0, 30, 0, 1.5);
    p.needleI = meter(0.1, 0);
    p.needleV = meter(0.1, -90);
    p.needleBc = meter(0.5, 0);
    p.needleBp = meter(0.25, 0);
    p.needleMr = meter(0.2, 0);
    p.needleSap = meter(1.0, 10);
    p.needleEr = meter(0.4, 0);
    p.needleBcLinear = meter(0.1, 640);
    p.needleMrLinear = meter(0.05, 650);
    vehicle_.atsType = AtsType::kAtsP;
    // The snapshot holds pointers to the fixture's members, so a test that changes vehicle_ later,
    // as with mc, sees the change in its next scene.
    snapshot_.vehicle = &vehicle_;
    snapshot_.sprites = &layer_;
    snapshot_.state.brakeStepCount = 8;
  }

  // Applies the rules to a fresh SceneSprites on each call. The changes land in that object and
  // not in layer_, so calls do not build on one another; whatever must last between frames lives
  // in snapshot_.view.panel.
  SceneSprites shown() {
    SceneSprites sprites(&layer_);
    showCabPanel(snapshot_, sprites);
    return sprites;
  }

  SpriteLayer layer_;
  VehicleParams vehicle_;
  SceneSnapshot snapshot_;
};

// Follows each reading from the state through its meter to the sprite. The ammeter and the
// speedometer are the exceptions: they are drawn from the values kept in PanelShown and not
// straight from the state.
TEST_F(CabPanelTest, NeedlesAndBarsShowThePressuresVoltageAndCurrent) {
  DriveState& s = snapshot_.state;
  s.lineVoltage = 1500;
  s.bcTrailer = 200;
  s.bcMotor = 120;
  s.bpPressure = 490;
  s.mrPressure = 800;
  s.mrNeedleOffset = -20;
  s.sapPressure = 35;
  s.erPressure = 480;
  s.reverser = -1;
  snapshot_.view.panel.ammeterCurrent = 300;
  // An arbitrary rotation that no speed was computed for. It must reach the sprite unchanged,
  // which shows that building the scene does not work out the speed again.
  snapshot_.view.panel.speedNeedleRotation = 77;
  struct Case {
    const char* name;
    int rotation;
  };
  // Builds a new scene on each call, so changes made between two calls take effect, and returns it
  // for the checks on the bars.
  const auto check = [&](const std::vector<Case>& cases) {
    SceneSprites sprites = shown();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(sprites.find(c.name)->rotation, c.rotation);
    }
    return sprites;
  };
  SceneSprites sprites = check({
      {"img_Needle_V", needleRotation(60)},
      {"img_Needle_BC", needleRotation(100)},  // the trailer cars' cylinders
      {"img_Needle_BP", needleRotation(122.5L)},
      {"img_Needle_MR", needleRotation(156)},  // 780 kPa with the horn's dip
      {"img_Needle_SAP", needleRotation(45)},
      {"img_Needle_ER", needleRotation(192)},
      {"img_Needle_I", needleRotation(-30)},  // reverser -1 turns the deflection
      {"img_Needle_speed", 77},               // as the last tick set it
  });
  // The linear gauges move instead of turning: y = zeroAngle - pressure x scale, here 640 - 200 x
  // 0.1. A higher pressure gives a smaller y, so the bar rises.
  EXPECT_EQ(sprites.find("img_Needle_BC_L")->y, 620);  // 640 - 20
  EXPECT_EQ(sprites.find("img_Needle_MR_L")->y, 610);  // 650 - 40: no horn dip on the bar
  EXPECT_EQ(sprites.find("img_Needle_BC_L")->x, 100);
  // With mc at 0 the needle showed bcTrailer, 200 x 0.5 = 100 degrees. Now it shows bcMotor, 120 x
  // 0.5 = 60.
  vehicle_.mc = 1;  // a motor car shows its own cylinders
  check({{"img_Needle_BC", needleRotation(60)}});
  // The layer itself is never turned.
  EXPECT_EQ(layer_.findSprite("img_Needle_V")->rotation, 0);
}

// Checks the lamps as a set: each case names every lamp that is lit, and any other lamp in the
// list must be dark. img_other5 appears in all cases because the fixture's vehicle has ATS-P.
TEST_F(CabPanelTest, LampsFollowTheStateAsTheLastTickLeftIt) {
  DriveState& s = snapshot_.state;
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*set)(DriveState&);
    std::vector<std::string> lit;
  };
  const auto none = [](DriveState&) {};
  const Case cases[] = {
      {"standing, doors shut", none, {"img_Lamp_Door", "img_Lamp_Ats1", "img_other5"}},
      {"powering forward",
       [](DriveState& d) {
         d.activePowerNotch = 2;
         d.powerNotch = 2;
         d.lampFwdVisible = true;
       },
       {"img_Lamp_Door", "img_Lamp_Power", "img_Lamp_Ele", "img_Lamp_Ats1", "img_Lamp_Fwd",
        "img_other5"}},
      {"doors open, alarms",
       [](DriveState& d) {
         d.doorPilotLamp = false;
         d.doorCommand = true;
         d.atsNormalLamp = false;
         d.atsAlarmLamp = true;
         d.vigilanceLamp = true;
         d.stopAlertLamp = true;
         d.lampBckVisible = true;
       },
       {"img_Lamp_EB", "img_Lamp_Ats2", "img_Lamp_Bck", "img_Lamp_stopalert", "img_other0",
        "img_other5"}},
      {"braking, ATS-P, constant speed",
       [](DriveState& d) {
         d.activeBrakeNotch = -4;
         d.elbCurrent = 200;
         d.atspPatternLamp = true;
         d.atspBrakeLamp = true;
         d.constantSpeed = true;
         d.lampFinVisible = true;
       },
       {"img_Lamp_Door", "img_Lamp_Gen", "img_Lamp_Air", "img_Lamp_fin", "img_Lamp_Ele",
        "img_Lamp_Ats1", "img_Lamp_Atsp1", "img_Lamp_Atsp2", "img_Lamp_const", "img_other5"}},
  };
  // The lit names are gathered in this order and compared as a list, so the expected names in the
  // cases must keep the same order.
  const char* lamps[] = {"img_Lamp_Door", "img_Lamp_Power",     "img_Lamp_EB",    "img_Lamp_Gen",
                         "img_Lamp_Air",  "img_Lamp_fin",       "img_Lamp_Ele",   "img_Lamp_Ats1",
                         "img_Lamp_Ats2", "img_Lamp_Atsp1",     "img_Lamp_Atsp2", "img_Lamp_Fwd",
                         "img_Lamp_Bck",  "img_Lamp_stopalert", "img_Lamp_const", "img_other0",
                         "img_other5"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s = DriveState{};
    // The fresh DriveState has wiped the fixture's brake step count. It must be set again before
    // the case runs, so that brake notch -4 counts as service braking and not as emergency.
    s.brakeStepCount = 8;
    c.set(s);
    SceneSprites sprites = shown();
    std::vector<std::string> lit;
    for (const char* name : lamps) {
      if (sprites.find(name)->visible)
        lit.emplace_back(name);
    }
    EXPECT_EQ(lit, c.lit);
  }
}

// The frames live in the snapshot's PanelShown, which is not reset between the cases. That memory
// is what the test is about.
TEST_F(CabPanelTest, StripsShowTheirValuesAndKeepTheirFrameBeyondTheirLast) {
  DriveState& s = snapshot_.state;
  PanelShown& panel = snapshot_.view.panel;
  struct Case {
    const char* what;
    int power, brake, gear, cabSpeed;
    long double speed;
    int powerFrame, brakeFrame, gearFrame, cabFrame, digiFrame;
  };
  // The order matters. The second case asks for frames 7, 6, 5, 5 and 12 of strips that end at
  // frame 4, so it must show the first case's 3, 2, 1, 4 and 3 again. In the third, speed -2.5
  // becomes frame 3 by its rounded magnitude.
  const Case cases[] = {
      {"in range", 3, 2, 1, 4, 3.4L, 3, 2, 1, 4, 3},
      {"past the last frames", 7, 6, 5, 5, 12, 3, 2, 1, 4, 3},
      {"back in range", 4, 0, 0, 0, -2.5L, 4, 0, 0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.lampPFrame = c.power;
    s.lampP2Frame = c.power;
    s.lampBFrame = c.brake;
    s.gearLampFrame = c.gear;
    s.cabSpeedFrame = c.cabSpeed;
    s.cabSpeedVisible = true;
    s.speed = c.speed;
    // The update functions decide which frames are kept, and shown() then copies them to the
    // sprites. A scene built before the updates would still carry the frames of the case before.
    updateSpeedometer(panel, s, vehicle_.panelLayout);
    updatePanelStrips(panel, s, vehicle_, nullptr);
    SceneSprites sprites = shown();
    EXPECT_EQ(sprites.find("img_lamp_p")->frame, c.powerFrame);
    EXPECT_EQ(sprites.find("img_lamp_p2")->frame, c.powerFrame);
    EXPECT_EQ(sprites.find("img_lamp_b")->frame, c.brakeFrame);
    EXPECT_EQ(sprites.find("img_lamp_gear")->frame, c.gearFrame);
    EXPECT_EQ(sprites.find("img_cabsignal")->frame, c.cabFrame);
    EXPECT_EQ(sprites.find("img_digi_speed")->frame, c.digiFrame);
  }
  // A one-handle cab hides the power strip while braking; the cab signal hides with the
  // display.
  s.lampPVisible = false;
  s.cabSpeedVisible = false;
  SceneSprites sprites = shown();
  EXPECT_FALSE(sprites.find("img_lamp_p")->visible);
  // lampPVisible governs img_lamp_p alone; the second power strip stays in view.
  EXPECT_TRUE(sprites.find("img_lamp_p2")->visible);
  EXPECT_FALSE(sprites.find("img_cabsignal")->visible);
}

// Joins speedometerDegrees to its caller: where it yields no angle, updateSpeedometer must leave
// the rotation in PanelShown as it was.
TEST_F(CabPanelTest, TheSpeedometerKeepsItsAngleWhereTheDialShowsNothing) {
  PanelShown& panel = snapshot_.view.panel;
  DriveState& s = snapshot_.state;
  struct Case {
    long double speed;
    long double degrees;
  };
  // scaleLow 1.5, scale 1, zero 30.
  const Case cases[] = {{5, 37.5L}, {159, 194},  {160, 194}, {250, 194},
                        {10, 45},   {-0.5L, 45}, {-20, 55}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed);
    s.speed = c.speed;
    updateSpeedometer(panel, s, vehicle_.panelLayout);
    EXPECT_EQ(shown().find("img_Needle_speed")->rotation, needleRotation(c.degrees));
  }
}

// The smoothing belongs to noteDrawnFrame and not to scene building, so the needle's pace depends
// on the frames drawn, however often a scene is built. From 0 towards 400 it goes to 200 and then
// to 300.
TEST_F(CabPanelTest, TheAmmeterAdvancesOncePerDrawnFrame) {
  DriveState& s = snapshot_.state;
  s.ammeterCurrent = 400;
  s.reverser = 1;
  PanelShown& panel = snapshot_.view.panel;
  noteDrawnFrame(panel, s, vehicle_, nullptr);
  EXPECT_EQ(panel.ammeterCurrent, 200);
  EXPECT_EQ(shown().find("img_Needle_I")->rotation, needleRotation(20));
  noteDrawnFrame(panel, s, vehicle_, nullptr);
  EXPECT_EQ(panel.ammeterCurrent, 300);
  // Building a scene moves nothing.
  shown();
  EXPECT_EQ(snapshot_.view.panel.ammeterCurrent, 300);
}

// Goes one step further than the tests above, through buildScene to the items to be drawn: a
// needle as a rotation and a strip frame as a source rectangle.
TEST_F(CabPanelTest, TheSceneDrawsTheRulesOutcome) {
  snapshot_.state.activePowerNotch = 1;
  snapshot_.state.lampPFrame = 2;
  // The strip's frame must be taken into PanelShown before buildScene reads it. The line voltage
  // below needs no such step, since its needle is worked out from the state as the scene is built.
  updatePanelStrips(snapshot_.view.panel, snapshot_.state, vehicle_, nullptr);
  snapshot_.state.lineVoltage = 900;
  const Scene scene = buildScene(snapshot_);
  const Sprite* voltNeedle = layer_.findSprite("img_Needle_V");
  const Sprite* notch = layer_.findSprite("img_lamp_p");
  bool sawNeedle = false;
  bool sawNotch = false;
  for (const SceneItem& item : scene.items) {
    // A scene mixes several kinds of item in one list, so those that are not sprite draws are
    // passed over.
    const SpriteDraw* draw = std::get_if<SpriteDraw>(&item);
    if (!draw)
      continue;
    if (draw->picture == &voltNeedle->picture->picture && draw->rotation == needleRotation(0)) {
      sawNeedle = true;  // 900 V x 0.1 - 90
    }
    // Frame 2 of a strip with 10 px cells starts at x = 2 x 10 = 20.
    if (draw->picture == &notch->picture->picture && draw->source == PixelRect{20, 0, 10, 10})
      sawNotch = true;
  }
  EXPECT_TRUE(sawNeedle);
  EXPECT_TRUE(sawNotch);
}

// Three parts in turn: the hands' end points, the second that the clock shows, and the lines
// placed in a scene. The third part reuses the state and view left by the second.
TEST(AnalogClock, HandsFromTheCentreAndTheSecondTheLastTickDrew) {
  struct Case {
    int daySecond;
    int hourX, hourY, minuteX, minuteY, secondX, secondY;
  };
  // Hand 20 px, hour hand 12 px.
  const Case cases[] = {
      {3 * 3600, 37, 25, 25, 5, 25, 5},
      {15, 25, 13, 26, 5, 45, 25},                       // minute hand 1.5 degrees on
      {6 * 3600 + 30 * 60 + 45, 22, 37, 23, 45, 5, 25},  // 195, 184.5 and 270 degrees
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daySecond);
    // The points are relative to the clock's corner, with the centre at (25, 25). At 3:00:00 the
    // hour hand points at 90 degrees and ends at 25 + 12 = 37, while the other two point straight
    // up to y = 25 - 20 = 5.
    const auto hands = clockHands(c.daySecond, 20);
    for (const SceneLine& line : hands) {
      EXPECT_EQ(line.x1, 25);
      EXPECT_EQ(line.y1, 25);
      EXPECT_EQ(line.colour, 0x000000u);
      EXPECT_EQ(line.width, 1);
    }
    // The order is hour, minute, second. The scene below relies on it when it takes item 2 as the
    // second hand.
    EXPECT_EQ(hands[0].x2, c.hourX);
    EXPECT_EQ(hands[0].y2, c.hourY);
    EXPECT_EQ(hands[1].x2, c.minuteX);
    EXPECT_EQ(hands[1].y2, c.minuteY);
    EXPECT_EQ(hands[2].x2, c.secondX);
    EXPECT_EQ(hands[2].y2, c.secondY);
  }

  DriveState s;
  ViewState v;
  // At 30 ticks a second, 3002 ticks are second 100 with 2 ticks over, and 100 shows as 40 on the
  // dial.
  s.clockTicks = 30 * 100 + 2;
  EXPECT_EQ(shownClockSecond(s, v), -1);  // before the first tick
  v.clockSecondShown = 40;
  EXPECT_EQ(shownClockSecond(s, v), 100);
  // The state has reached 40 but the last tick drew 39, so the result steps back to second 99, and
  // the hand moves with the tick instead of ahead of it.
  v.clockSecondShown = 39;  // turned since the last tick
  EXPECT_EQ(shownClockSecond(s, v), 99);

  VehicleParams vehicle;
  vehicle.panelLayout.clockX = 700;
  vehicle.panelLayout.clockY = 520;
  vehicle.panelLayout.clockHand = 20;
  SceneSnapshot snapshot;
  snapshot.vehicle = &vehicle;
  snapshot.state = s;
  snapshot.view = v;
  Scene scene;
  // The second argument shifts the clock vertically: the centre is at 520 + 25 - 10 = 535, while x
  // stays at 700 + 25 = 725.
  addAnalogClock(snapshot, -10, scene);
  ASSERT_EQ(scene.items.size(), 3u);
  const SceneLine& second = std::get<SceneLine>(scene.items[2]);
  EXPECT_EQ(second.x1, 725);
  EXPECT_EQ(second.y1, 535);
  // 725 + 20 x sin 234 = 708.8 and 535 - 20 x cos 234 = 546.8, both rounded to the nearest pixel.
  EXPECT_EQ(second.x2, 709);  // 39 s: 234 degrees
  EXPECT_EQ(second.y2, 547);
  // clockX at 0 is enough to leave the clock out, though clockY and the hand length are still set.
  // The snapshot sees the change through its vehicle pointer.
  vehicle.panelLayout.clockX = 0;  // no clock
  Scene none;
  addAnalogClock(snapshot, 0, none);
  EXPECT_TRUE(none.items.empty());
}

// The layout is chosen from the vehicle's file name and the counting direction from the line's.
// Near misses such as a suffix, another number or a missing "train_" and ".dat" must fall to
// kNone.
TEST(TrainMonitorTexts, TheTwoLayoutsShowDistanceDateAndTime) {
  EXPECT_EQ(trainMonitorLayout("train_KZ500.dat"), TrainMonitorLayout::kKz500);
  EXPECT_EQ(trainMonitorLayout("train_KZ700_3Cars.dat"), TrainMonitorLayout::kKz700);
  EXPECT_EQ(trainMonitorLayout("train_KZ700.dat"), TrainMonitorLayout::kKz700);
  EXPECT_EQ(trainMonitorLayout("train_KZ500_2.dat"), TrainMonitorLayout::kNone);
  EXPECT_EQ(trainMonitorLayout("train_KZ401.dat"), TrainMonitorLayout::kNone);
  EXPECT_EQ(trainMonitorLayout("KZ700"), TrainMonitorLayout::kNone);
  EXPECT_TRUE(countsFromOutwardEnd("line_up_rapid.dat"));
  EXPECT_FALSE(countsFromOutwardEnd("line_up_local.dat"));
  EXPECT_FALSE(countsFromOutwardEnd("line_up"));

  struct Case {
    TrainMonitorLayout layout;
    bool fromOutwardEnd;
    int month;
    std::vector<std::string> texts;
    // Parallel to texts: entry i of each list belongs to text i, in the order in which the items
    // are added.
    std::vector<int> xs, ys, sizes;
  };
  // Position 1234567 divided by 100000 is 12.34567, shown as "12.3"; counted from the other end
  // the same position reads "76.3". Month and day are each padded to two places with a space
  // between, so 4 and 9 give " 4  9".
  const Case cases[] = {
      {TrainMonitorLayout::kKz500,
       false,
       0,
       {"12.3", "07:01:02"},
       {560, 623},
       {566, 563},
       {12, 13}},
      {TrainMonitorLayout::kKz700,
       true,
       4,
       {"76.3", " 4  9", "07:01:02"},
       {563, 593, 623},
       {543, 544, 543},
       {12, 8, 12}},
      {TrainMonitorLayout::kNone, false, 4, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SceneSnapshot snapshot;
    snapshot.state.position = 1234567;
    snapshot.view.clockText = "07:01:02";
    snapshot.view.trainMonitor = c.layout;
    snapshot.view.monitorFromOutwardEnd = c.fromOutwardEnd;
    snapshot.view.monitorMonth = c.month;
    snapshot.view.monitorDay = 9;
    Scene scene;
    addTrainMonitorTexts(snapshot, 0, scene);
    // Must stop the test on a mismatch, because the loop below indexes scene.items by the length
    // of texts.
    ASSERT_EQ(scene.items.size(), c.texts.size());
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      const SceneText& text = std::get<SceneText>(scene.items[i]);
      EXPECT_EQ(text.text, c.texts[i]);
      EXPECT_EQ(text.x, c.xs[i]);
      EXPECT_EQ(text.y, c.ys[i]);
      EXPECT_EQ(text.pixelSize, c.sizes[i]);
      EXPECT_EQ(text.fontFamily, "MS UI Gothic");
      EXPECT_FALSE(text.shadow);
    }
  }
}

// The one strip here that comes from the line and not from the vehicle, so updatePanelStrips gets
// the line where the other tests pass null.
TEST(PanelMonitor, TheLinesMonitorPictureShowsTheStationsFrame) {
  LineData line;
  line.monitor.present = true;
  line.monitor.fileName = "mon.bmp";
  line.monitor.picture = blankPicture(30, 10);
  line.monitor.patternWidth = 10;
  line.monitor.patternHeight = 10;
  line.monitor.monitorX = 500;
  line.monitor.monitorY = 470;
  SpriteLayer layer;
  createMonitorSprite(layer, line.monitor);
  const Sprite* sprite = layer.findSprite("img_mon");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->z, 51);
  EXPECT_EQ(sprite->x, 500);
  EXPECT_EQ(sprite->y, 470);
  EXPECT_EQ(sprite->width, 10);

  VehicleParams vehicle;
  SceneSnapshot snapshot;
  snapshot.vehicle = &vehicle;
  snapshot.line = &line;
  snapshot.sprites = &layer;
  // The picture is 30 px wide with 10 px cells, so it has frames 0 to 2. Image 3 has no frame and
  // leaves 2 shown, which works because snapshot.view.panel lives on across the passes.
  for (const auto& [station, frame] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 2}}) {
    snapshot.state.stationMonitorImage = station;
    updatePanelStrips(snapshot.view.panel, snapshot.state, vehicle, &line);
    SceneSprites sprites(&layer);
    showCabPanel(snapshot, sprites);
    EXPECT_EQ(sprites.find("img_mon")->frame, frame) << "station " << station;
  }

  // Another vehicle's monitor, or one without a picture, builds nothing.
  SpriteLayer none;
  // The picture and its sizes are still filled in, so the flag by itself must keep the sprite from
  // being made.
  line.monitor.present = false;
  createMonitorSprite(none, line.monitor);
  EXPECT_EQ(none.findSprite("img_mon"), nullptr);
}

}  // namespace
}  // namespace kestro
