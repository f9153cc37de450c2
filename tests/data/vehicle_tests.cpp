// Loading vehicle files: a complete file of each kind, the panel, and small files showing
// each group's faults with their exact messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "data/load_error.h"
#include "data/vehicle_loader.h"
#include "platform/image/picture_loader.h"
#include "vehicle_folder.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using test::VehicleFolder;
// A sound number the file does not write, shortened for the tables of sound lists.
constexpr int N = kNoSound;

// The loader appends the group at fault to this text, as in "- 速度計" or "[Notch]". Tests compare
// the whole message, so a changed label breaks them.
const std::string kMessage = "車両ファイルに誤りがあります";

// Fixed4 counts ten-thousandths, so dec(45000) stands for 4.5 and dec(801234) for 80.1234. Giving
// the raw number keeps the expected value free of the text conversion under test.
Fixed4 dec(std::int64_t raw) {
  return Fixed4::fromRaw(raw);
}

// Loads one complete file and checks it field by field. The sound numbers run in separate ranges,
// 11 to 18, 21 to 28, 30 to 38 and so on, so a list stored in the wrong field shows up.
TEST(VehicleFile, ElectricNotchVehicle) {
  const VehicleFolder folder("electric_notch.dat");
  const VehicleParams v = folder.load();
  EXPECT_EQ(v.handleType, HandleType::kSeparate);
  EXPECT_EQ(v.brakeType, BrakeType::kElectroPneumatic);
  EXPECT_EQ(v.brakeType2, 2);
  EXPECT_EQ(v.brakeStepCount, 8);  // its header carries a remark
  EXPECT_EQ(v.powerNotchCount, 6);
  EXPECT_EQ(v.notchBack, 3);
  EXPECT_EQ(v.holdPositionFitted, 0);
  EXPECT_EQ(v.pull, 1);
  EXPECT_EQ(v.constSpeedNotch, 4);
  EXPECT_EQ(v.backProtection, 1);
  // 80.12345 lies halfway between two places and goes to the even one.
  EXPECT_EQ(v.brakeRate, (std::array<Fixed4, 3>{dec(45000), dec(32500), dec(801234)}));
  // 0.0125 has no exact binary form, so the comparison allows a few units in the last place,
  // unlike the exact checks on integers and Fixed4 values.
  EXPECT_DOUBLE_EQ(v.brakeRate2, 0.0125);
  EXPECT_EQ(v.powerDelay, 2);
  EXPECT_EQ(v.brakeDelay, 3);
  EXPECT_EQ(v.eBrakeDelay, 4);
  EXPECT_EQ(v.powerJerk, 5);
  EXPECT_EQ(v.sapDelay, 6);
  EXPECT_EQ(v.brakeUp, 200);
  EXPECT_EQ(v.brakeDown, 250);
  EXPECT_EQ(v.sapUp, 300);
  EXPECT_EQ(v.sapDown, 350);
  EXPECT_EQ(v.eBrakeUp, 400);
  EXPECT_EQ(v.eBrakeDown, 450);
  EXPECT_EQ(v.eBrakeCurr, 500);
  EXPECT_EQ(v.bpReturn, 60);
  EXPECT_EQ(v.maxPress, 390);
  EXPECT_EQ(v.ebPress, 440);
  EXPECT_EQ(v.sapPress, 420);
  EXPECT_EQ(v.highAirPress, 880);
  EXPECT_EQ(v.lowAirPress, 780);
  EXPECT_EQ(v.engineType, EngineType::kElectric);
  EXPECT_EQ(v.doorLock, 1);
  EXPECT_EQ(v.powerType, PowerType::kNotchCharacteristic);
  EXPECT_EQ(v.elecBrakeType, ElecBrakeType::kTargetRamp);
  EXPECT_EQ(v.doorType, 2);
  EXPECT_EQ(v.mt, dec(1205000));
  EXPECT_EQ(v.tt, dec(802500));
  EXPECT_EQ(v.tct, dec(600000));
  EXPECT_EQ(v.cars, 6);
  // 260.75, which equals the sum of the three values above: 120.5 + 80.25 + 60.
  EXPECT_EQ(v.tons, dec(2607500));
  EXPECT_EQ(v.ebDevice, 1);
  EXPECT_EQ(v.maxSpeed, 120);
  EXPECT_EQ(v.loseElec, 7);
  EXPECT_EQ(v.elbr, 50);
  EXPECT_EQ(v.mc, 1);
  EXPECT_EQ(v.atsType, AtsType::kAtsP);
  EXPECT_EQ(v.atsAlert, 1);
  EXPECT_EQ(v.atsTime, 5);
  EXPECT_EQ(v.atsCnt, 1);

  // Brake steps 1..8, positions 0..8, notches 1..6: entry 0 of the step lists is unused.
  EXPECT_EQ(v.soundBk, (std::array<int, 11>{N, 11, 12, 13, 14, 15, 16, 17, 18, N, N}));
  EXPECT_EQ(v.soundBr, (std::array<int, 11>{N, 21, 22, 23, 24, 25, 26, 27, 28, N, N}));
  EXPECT_EQ(v.soundBa, (std::array<int, 11>{30, 31, 32, 33, 34, 35, 36, 37, 38, N, N}));
  EXPECT_EQ(v.soundPa, (std::array<int, 11>{N, 41, 42, 43, 44, 45, 46, N, N, N, N}));
  EXPECT_EQ(v.soundPr, (std::array<int, 11>{N, 51, 52, 53, 54, 55, 56, N, N, N, N}));
  EXPECT_EQ(v.soundEb, 60);
  EXPECT_EQ(v.soundApply, (std::array<int, 2>{61, 62}));
  EXPECT_EQ(v.soundAts1, 63);
  EXPECT_EQ(v.soundAts2, 64);
  EXPECT_EQ(v.soundAts3, 65);
  EXPECT_EQ(v.soundAtc, 66);
  EXPECT_EQ(v.soundHorn, 67);
  EXPECT_EQ(v.soundHorn2, 68);
  EXPECT_EQ(v.soundHorn3, 69);
  EXPECT_EQ(v.soundHorn4, (std::array<int, 5>{70, 71, 72, 73, 15}));
  EXPECT_EQ(v.hornAir, dec(30000));
  EXPECT_EQ(v.soundDoorOpen, 74);
  EXPECT_EQ(v.soundDoorClose, 75);
  EXPECT_EQ(v.soundEBring, 76);
  EXPECT_EQ(v.soundSqueak, 77);
  EXPECT_EQ(v.cpStart, 78);
  EXPECT_EQ(v.cpCnt, 79);
  EXPECT_EQ(v.cpEnd, 80);
  EXPECT_EQ(v.soundStop, 81);
  EXPECT_EQ(v.soundBuzzer, 82);
  EXPECT_EQ(v.soundDepSign, 83);
  EXPECT_EQ(v.soundAtsWarn, 84);
  // ASSERT ends the test when the count is wrong; the rows checked next would then not be the ones
  // the file gave.
  ASSERT_EQ(v.switchSoundCount, 3);
  EXPECT_EQ(v.switchSounds[0].soundNumber, 85);
  EXPECT_EQ(v.switchSounds[0].speedBound, 40);
  EXPECT_EQ(v.switchSounds[0].switchKind, 1);
  EXPECT_EQ(v.switchSounds[2].soundNumber, 87);  // the extra field is ignored
  EXPECT_EQ(v.switchSounds[2].switchKind, 2);

  ASSERT_EQ(v.notchRowCount, 6);
  EXPECT_DOUBLE_EQ(v.notchRows[0].startAccel, 3.0);
  EXPECT_DOUBLE_EQ(v.notchRows[0].ratedAccel, 2.5);
  EXPECT_EQ(v.notchRows[0].ratedSpeed, 30);
  EXPECT_EQ(v.notchRows[0].powerSpeed, 60);
  EXPECT_DOUBLE_EQ(v.notchRows[0].decayBase, 0.98);
  EXPECT_DOUBLE_EQ(v.notchRows[3].startAccel, -1.0);
  EXPECT_DOUBLE_EQ(v.notchRows[5].decayBase, 0.995);
  EXPECT_EQ(v.notchRows[5].mode, 1);
  // Modes 0, 0, 0, 1, 1, 1: mode 1 starts at row 3.
  EXPECT_EQ(v.modeFirstRow, (std::array<int, 10>{0, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Each row gives two texts, a prefix and a label, and both are kept in file order.
  ASSERT_EQ(v.powerModeCount, 2);
  EXPECT_EQ(v.powerModes[0].notchPrefix, "S");
  EXPECT_EQ(v.powerModes[0].modeLabel, "直列");
  EXPECT_EQ(v.powerModes[1].modeLabel, "並列");
  ASSERT_EQ(v.motorSoundCount, 2);
  EXPECT_EQ(v.motorSounds[0].fileName, "sound\\motor1.wav");
  EXPECT_EQ(v.motorSounds[1].playMode, 1);
  EXPECT_EQ(v.motorSounds[1].point1, 5.0L);
  EXPECT_EQ(v.motorSounds[1].point3, 110.0L);
  // The L suffix matters. 1.1 has no exact binary form, so where long double is wider than double,
  // the double 1.1 would not equal the value read.
  EXPECT_EQ(v.motorSounds[1].pitch2, 1.1L);
  EXPECT_EQ(v.motorSounds[1].volume3, 1.0L);
  // The blank line is one of these four rows. Counting it keeps the names after it at their own
  // index.
  ASSERT_EQ(v.driveSoundCount, 4);
  EXPECT_EQ(v.driveSounds[1], "sound\\run1.wav");
  EXPECT_EQ(v.driveSounds[2], "");  // a blank line is a row with an empty name
  // Tables that belong to the other kinds of vehicle stay empty, and their counts say so.
  EXPECT_EQ(v.currentPRowCount, 0);
  EXPECT_EQ(v.engineRowCount, 0);

  const PanelLayout& p = v.panelLayout;
  EXPECT_EQ(p.clockX, 10);
  EXPECT_EQ(p.clockY, 20);
  EXPECT_EQ(p.clockHand, 18);
  EXPECT_EQ(p.panel.fileName, "Panel\\Back.BMP");  // kept as written
  EXPECT_EQ(p.notchImageP.x, 10);
  EXPECT_EQ(p.notchImageP.y, 300);
  EXPECT_EQ(p.notchImageP.patternWidth, 8);
  EXPECT_EQ(p.notchImageP.patternHeight, 6);
  EXPECT_EQ(p.notchImageP.picture.width, 32);
  EXPECT_EQ(p.notchImageP.picture.height, 6);
  EXPECT_EQ(p.needleSpeed.fileName, "");
}

TEST(VehicleFile, ElectricCurrentControlVehicle) {
  const VehicleFolder folder("electric_current.dat");
  const VehicleParams v = folder.load();
  EXPECT_EQ(v.engineType, EngineType::kElectric);
  EXPECT_EQ(v.powerType, PowerType::kCurrentControlled);
  EXPECT_EQ(v.elecBrakeType, ElecBrakeType::kCurrentStages);
  EXPECT_EQ(v.brakeStepCount, 7);
  EXPECT_EQ(v.soundPa, (std::array<int, 11>{N, 1, 2, 3, 4, N, N, N, N, N, N}));
  // "[CurrentP]" opens with three single values and then turns to its rows, so those three lines
  // are not part of currentPRowCount.
  EXPECT_EQ(v.currentP.maxCurrent, 400);
  EXPECT_EQ(v.currentP.cpAccel, 2.8L);
  EXPECT_EQ(v.currentP.cpSpeed, 35.5L);
  ASSERT_EQ(v.currentPRowCount, 4);
  EXPECT_EQ(v.currentP.rows[0].minNotch, 1);
  EXPECT_EQ(v.currentP.rows[0].currentK, 12000.0L);
  EXPECT_EQ(v.currentP.rows[0].stageSpeed, -5.0L);
  EXPECT_EQ(v.currentP.rows[0].stageMark, 0);
  EXPECT_EQ(v.currentP.rows[3].minNotch, 4);
  EXPECT_EQ(v.currentP.rows[3].stageSpeed, 12.5L);
  EXPECT_EQ(v.currentP.rows[3].stageMark, 1);
  EXPECT_EQ(v.brakeCurrentLimit, (std::array<int, 10>{0, 300, 350, 400, 0, 0, 0, 0, 0, 0}));
  // The accessor is the way to read this table by brake step: a vehicle may have 10 steps, but the
  // array ends at index 9. Step 2 gives the stored 350, and step 10 gives 0 without touching the
  // array.
  EXPECT_EQ(brakeCurrentLimitAt(v, 2), 350);
  EXPECT_EQ(brakeCurrentLimitAt(v, 10), 0);  // beyond the table: no entry
  ASSERT_EQ(v.currentBRowCount, 3);
  EXPECT_EQ(v.currentB[0].brakeDivisor, 0.05L);
  EXPECT_EQ(v.currentB[2].brakeSpeed, 15.5L);
  EXPECT_EQ(v.currentB[1].brakeMark, 1);
  ASSERT_EQ(v.powerModeCount, 1);
  EXPECT_EQ(v.powerModes[0].modeLabel, "電流制御");
  EXPECT_EQ(v.notchRowCount, 0);
  const Meter& ammeter = v.panelLayout.needleI;
  EXPECT_EQ(ammeter.fileName, "panel\\needle.bmp");
  EXPECT_EQ(ammeter.x, 120);
  EXPECT_EQ(ammeter.y, 40);
  EXPECT_EQ(ammeter.zeroAngle, -90);
  EXPECT_DOUBLE_EQ(ammeter.scale, 0.1);
  EXPECT_EQ(ammeter.ammeterMode, 1);
}

TEST(VehicleFile, DieselVehicle) {
  const VehicleFolder folder("diesel.dat");
  const VehicleParams v = folder.load();
  // The engine type decides which later sections are allowed: "[Engine]" is refused in an electric
  // vehicle and "[Notch]" in a diesel one.
  EXPECT_EQ(v.engineType, EngineType::kDiesel);  // no [Engine_Type]: a diesel railcar
  EXPECT_EQ(v.brakeType, BrakeType::kAutomaticAir);
  EXPECT_EQ(v.brakeStepCount, 4);
  EXPECT_EQ(v.powerJerk, 20);
  EXPECT_EQ(v.tons, dec(725000));
  ASSERT_EQ(v.engineRateCount, 3);
  EXPECT_EQ(v.engineRates[0].rateBase, 800);
  EXPECT_EQ(v.engineRates[0].rateSlope, 25.5L);
  EXPECT_EQ(v.engineRates[2].rateSlope, 10.25L);
  EXPECT_EQ(v.gearType, GearType::kDriverSelected);
  ASSERT_EQ(v.engineRowCount, 3);
  EXPECT_EQ(v.engineRows[0].speed1, 0);
  EXPECT_EQ(v.engineRows[0].speed3, 30);
  EXPECT_DOUBLE_EQ(v.engineRows[0].effort1, 3000);
  EXPECT_EQ(v.engineRows[2].speed2, 70);
  EXPECT_DOUBLE_EQ(v.engineRows[2].effort2, 900);
  ASSERT_EQ(v.motorSoundCount, 1);
  EXPECT_EQ(v.motorSounds[0].fileName, "sound\\engine.wav");
  EXPECT_EQ(v.motorSounds[0].playMode, 2);
  EXPECT_EQ(v.motorSounds[0].point1, 600.0L);
  EXPECT_EQ(v.motorSounds[0].point3, 2000.0L);
  EXPECT_EQ(v.engineSounds.idleSound1, 90);
  EXPECT_EQ(v.engineSounds.idleSound2, 91);
  EXPECT_EQ(v.engineSounds.engineStartSound, 92);
  EXPECT_EQ(v.engineSounds.engineStopSound, 93);
  ASSERT_EQ(v.gearSoundCount, 2);
  EXPECT_EQ(v.gearSounds[1].fileName, "sound\\gear2.wav");
  EXPECT_EQ(v.gearSounds[1].playMode, 2);
  // The gear is a field of the row and not its index: row 1 belongs to gear 2. Code that looks for
  // a gear's sound has to compare this field.
  EXPECT_EQ(v.gearSounds[1].gear, 2);
  EXPECT_EQ(v.gearSounds[1].point1, 20.0L);
  EXPECT_EQ(v.gearSounds[1].point2, 70.0L);
  EXPECT_EQ(v.gearSounds[1].pitch2, 1.3L);
  EXPECT_EQ(v.gearSounds[1].volume2, 0.8L);
  EXPECT_EQ(v.driveSoundCount, 2);
  const PanelLayout& p = v.panelLayout;
  EXPECT_EQ(p.gearImage.fileName, "panel\\digi.bmp");
  EXPECT_EQ(p.gearImage.picture.width, 40);
  EXPECT_EQ(p.gearLeverImage.patternWidth, 8);
  EXPECT_EQ(p.gearLeverImage.patternHeight, 0);  // the whole picture's height
  ASSERT_EQ(p.otherImageCount, 1);
  EXPECT_EQ(p.otherImages[0].fileName, "panel\\lamp.bmp");
  EXPECT_EQ(p.otherImages[0].x, 5);
  EXPECT_EQ(p.otherImages[0].y, 6);
}

TEST(VehicleFile, PanelLayout) {
  const VehicleFolder folder("panel.dat");
  // Copies the layout out of the temporary that load() returns, so p stays valid after that
  // VehicleParams is gone.
  const PanelLayout p = folder.load().panelLayout;
  EXPECT_EQ(p.panel2.fileName, "panel\\back.bmp");
  EXPECT_EQ(p.panel2.x, 1);
  EXPECT_EQ(p.panel2.y, 2);
  // The lamps in their order, each at its own place.
  const Lamp* lamps[] = {&p.lampDoor,  &p.lampPower, &p.lampEb,   &p.lampGen,   &p.lampAir,
                         &p.lampFin,   &p.lampEle,   &p.lampAts1, &p.lampAts2,  &p.lampAtsp1,
                         &p.lampAtsp2, &p.lampG,     &p.lampYg,   &p.lampY,     &p.lampYy,
                         &p.lampR,     &p.lampFwd,   &p.lampBack, &p.lampConst, &p.lampStop};
  // The lamps share one picture name, so the position is what tells them apart. Lamp i stands at
  // (100 + i, 10 + i): lampAts1 has index 7 and must be at (107, 17). The array order must
  // therefore follow the numbering in panel.dat.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(lamps[i]->fileName, "panel\\lamp.bmp") << i;
    EXPECT_EQ(lamps[i]->x, 100 + i);
    EXPECT_EQ(lamps[i]->y, 10 + i);
  }
  EXPECT_EQ(p.needleSpeed.x, 200);
  EXPECT_EQ(p.needleSpeed.y, 50);
  EXPECT_EQ(p.needleSpeed.spare1, 7);
  EXPECT_EQ(p.needleSpeed.spare2, 8);
  EXPECT_EQ(p.needleSpeed.zeroAngle, -120);
  EXPECT_DOUBLE_EQ(p.needleSpeed.scale, 0.75);
  EXPECT_DOUBLE_EQ(p.needleSpeed.scaleLow, 1.5);
  EXPECT_EQ(p.needleI.ammeterMode, 2);
  const Meter* dials[] = {&p.needleBc, &p.needleSap, &p.needleEr,
                          &p.needleBp, &p.needleMr,  &p.needleV};
  // The dials stand 10 apart, from x 210 to 260, so two swapped sections fail. scaleLow, which is
  // 1.5 for needleSpeed, stays 0 here.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(dials[i]->x, 210 + 10 * i);
    EXPECT_EQ(dials[i]->zeroAngle, -120);
    EXPECT_DOUBLE_EQ(dials[i]->scaleLow, 0);
  }
  // A bar gauge's zero line is held where a dial keeps its zero angle.
  EXPECT_EQ(p.needleBcLinear.x, 300);
  EXPECT_EQ(p.needleBcLinear.zeroAngle, 180);
  EXPECT_DOUBLE_EQ(p.needleBcLinear.scale, 0.25);
  EXPECT_EQ(p.needleMrLinear.zeroAngle, 190);
  EXPECT_DOUBLE_EQ(p.needleMrLinear.scale, 0.125);

  // The list 10, (blank), 25, 45: the blank takes a place and keeps its 0.
  EXPECT_EQ(p.cabSignalSpeedCount, 4);
  // The six unused places hold 0 just like the blank one, so cabSignalSpeedCount is what tells a
  // listed 0 from a place with no entry.
  EXPECT_EQ(p.cabSignalSpeeds, (std::array<int, 10>{10, 0, 25, 45, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(p.cabSignalImage.patternWidth, 16);
  EXPECT_EQ(p.cabSignalImage.picture.width, 64);
  // Pattern pictures are read at once, their bottom-left colour made transparent.
  const Picture& strip = p.notchImageB.picture;
  ASSERT_EQ(strip.width, 32);
  ASSERT_EQ(strip.height, 6);
  // Pixel (0, 5) is the bottom-left corner of the 32 by 6 picture. Making it transparent clears
  // the alpha byte and leaves the colour bits as they were.
  EXPECT_EQ(strip.pixel(0, 5), 0x00FF00FFu);  // kPanelKey, alpha 0
  // The neighbour has another colour and stays opaque, which shows that the key is matched by
  // colour and the row is not cleared as a whole.
  EXPECT_EQ(strip.pixel(1, 5), 0xFF000000u | test::kPanelInk);
  // An empty file name shows nothing and is no fault.
  EXPECT_EQ(p.notchImageP2.fileName, "");
  EXPECT_EQ(p.notchImageP2.picture.width, 0);
  EXPECT_EQ(p.notchImageP2.x, 30);
  EXPECT_EQ(p.gearImage.patternWidth, 0);
  EXPECT_EQ(p.digiSpeed.picture.height, 10);
  ASSERT_EQ(p.otherImageCount, 3);
  // An entry without a picture still takes its row and keeps its position, so the third entry
  // stays at index 2.
  EXPECT_EQ(p.otherImages[1].fileName, "");
  EXPECT_EQ(p.otherImages[1].x, 7);
  EXPECT_EQ(p.otherImages[2].y, 10);
}

// Runs many small files through the loader, each showing one rule or one fault. A case with a
// check function must load; a case with {} in its place must throw, and then the message and line
// are compared. Adding a case takes a file below cases/ and one entry here.
TEST(VehicleFile, SmallFiles) {
  struct Case {
    const char* file;  // below cases/
    // A correct load is checked by check; a faulty one gives message on line.
    std::function<void(const VehicleParams&)> check;
    // The default values let the cases that load leave out both the message and the line.
    std::string message = {};
    int line = 0;
  };
  const std::string basics = kMessage + "- 列車の基本設定";
  const Case cases[] = {
      // "[Sound_PA]" before "[Power]" reads nothing and its numbers are comments; a
      // remark after a header; "[Sound_BA]" reads a line more than "[Sound_BK]"; a
      // lower-case key is a comment; a later key wins.
      {"basics_ok",
       [](const VehicleParams& v) {
         EXPECT_EQ(v.soundPa, noSounds<11>());
         // "[Power]" did set the count to 2, but only after the sound list had been met. A list's
         // length comes from the count known at that moment, so the order of sections in a file
         // matters.
         EXPECT_EQ(v.powerNotchCount, 2);
         EXPECT_EQ(v.brakeStepCount, 2);
         EXPECT_EQ(v.soundBk, (std::array<int, 11>{N, 11, 12, N, N, N, N, N, N, N, N}));
         // Two brake steps give three numbers here, for positions 0, 1 and 2, while soundBk above
         // takes two and leaves position 0 unset.
         EXPECT_EQ(v.soundBa, (std::array<int, 11>{30, 31, 32, N, N, N, N, N, N, N, N}));
         // A sound key left out names no channel; one that writes 0 names channel 0.
         EXPECT_EQ(v.soundEb, kNoSound);
         EXPECT_EQ(v.soundHorn4, (std::array<int, 5>{N, N, N, N, 0}));
         // The fifth entry alone, here channel 0, does not make a horn sequence while the four
         // before it are kNoSound.
         EXPECT_FALSE(hasHornSequence(v));
         EXPECT_EQ(v.soundEBring, 0);
         EXPECT_EQ(v.tons, dec(300000));
         // 30 cars still load, while the case cars_31 below is a fault.
         EXPECT_EQ(v.cars, 30);
       }},
      {"tons_word", {}, basics, 2},
      {"brake_11", {}, basics, 2},
      {"power_negative", {}, basics, 2},
      {"cars_0", {}, basics, 6},
      {"cars_31", {}, basics, 6},
      {"tons_0", {}, basics, 6},
      {"no_ebpress", {}, basics, 4},
      {"ebpress_0", {}, basics, 2},
      {"horn4_eof", {}, basics, 4},
      {"switch_short_row", {}, basics, 2},
      {"engine_rate_word", {}, basics, 2},

      // Modes 1, 1, 2, 2: mode 0 has no rows. "AT " is neither "AT" nor "MT".
      // "[EngineRate]" with a remark is no header. A power mode with an empty label.
      {"power_ok",
       [](const VehicleParams& v) {
         EXPECT_EQ(v.notchRowCount, 4);
         // Mode 1 starts at row 0, which is also the value kept for a mode without rows, so a 0
         // here does not prove that a mode exists. Mode 2 follows the two rows of mode 1 and
         // starts at row 2.
         EXPECT_EQ(v.modeFirstRow[1], 0);
         EXPECT_EQ(v.modeFirstRow[2], 2);
         EXPECT_EQ(v.gearType, GearType::kDriverSelected);
         // This key is compared as a whole line. That differs from "[Brake]", whose header may
         // carry a remark.
         EXPECT_EQ(v.engineRateCount, 0);
         // Inside this lambda a failed ASSERT returns from the lambda alone, so the loop below
         // still goes on to the next case.
         ASSERT_EQ(v.powerModeCount, 2);
         EXPECT_EQ(v.powerModes[1].notchPrefix, "定速");
         // An empty label after the comma is accepted; a row without the second field is a fault,
         // as the case powermode_one_field shows.
         EXPECT_EQ(v.powerModes[1].modeLabel, "");
       }},
      {"notch_before_engine_type", {}, "動力が気動車なのにNotch指定があります", 14},
      {"engine_in_electric", {}, "動力が電車なのにEngine指定があります", 18},
      {"notch_word", {}, kMessage + "[Notch]", 8},
      {"notch_modes_overflow", {}, kMessage + "[Notch]", 71},
      {"currentp_short_row", {}, kMessage + "[CurrentP]", 7},
      {"electric_without_currentp", {}, kMessage + "[CurrentP]", 8},
      {"currentp_zero_limit", {}, kMessage + "[CurrentP]", 10},
      {"brakecurr_blank", {}, kMessage + "[BrakeCurr]", 3},
      {"currentb_word", {}, kMessage + "[CurrentB]", 2},
      {"engine_eof", {}, kMessage + "[Engine]", 3},
      {"powermode_one_field", {}, kMessage + "[PowerMode]", 2},
      // "#" is looked for on a row's first line only: inside a row it is a value.
      {"enginesound1_hash_in_row", {}, kMessage + "[EngineSound1]", 6},
      {"enginesound2_word", {}, kMessage + "[EngineSound2]", 4},
      {"enginesound3_eof", {}, kMessage + "[EngineSound3]", 6},
      {"drivesound_unclosed", {}, kMessage + "[DriveSound]", 3},
      // A second "[Engine]" refills from row 0 with its own count; the rows after it
      // stay as the first section left them.
      {"second_engine",
       [](const VehicleParams& v) {
         // The count is 1 although rows 1 and 2 still hold the 20 and 100 of the first section.
         // Readers must stop at engineRowCount and not go by the contents of a row.
         EXPECT_EQ(v.engineRowCount, 1);
         EXPECT_EQ(v.engineRows[0].speed1, 1);
         EXPECT_DOUBLE_EQ(v.engineRows[0].effort3, 100);
         EXPECT_EQ(v.engineRows[1].speed1, 20);
         EXPECT_EQ(v.engineRows[2].speed3, 100);
       }},

      {"clock_word", {}, kMessage + "- アナログ時計", 3},
      {"panel_word", {}, kMessage + "- 運転台パネル", 3},
      {"panel2_eof", {}, kMessage + "- 運転台パネル", 3},
      {"lamp_door_word", {}, kMessage + "- 運転台パネル2", 3},
      {"lamp_atsp2_word", {}, kMessage + "- 運転台パネル2", 4},
      {"lamp_g_word", {}, kMessage + "- 運転台パネル3", 3},
      {"lamp_stop_word", {}, kMessage + "- 運転台パネル3", 4},
      {"needle_speed_eof", {}, kMessage + "- 速度計", 8},
      {"needle_bc_word", {}, kMessage + "- BC圧力計", 7},
      {"needle_bc_l_word", {}, kMessage + "- BC圧力計（リニア）", 4},
      {"needle_sap_word", {}, kMessage + "- SAP圧力計", 8},
      {"needle_er_word", {}, kMessage + "- ER圧力計", 3},
      {"needle_bp_word", {}, kMessage + "- BP圧力計", 4},
      {"needle_mr_word", {}, kMessage + "- MR圧力計", 5},
      {"needle_mr_l_word", {}, kMessage + "- MR圧力計（リニア）", 3},
      {"needle_v_word", {}, kMessage + "- 電圧計", 6},
      {"needle_i_word", {}, kMessage + "- 電流計", 9},
      {"signal_word", {}, kMessage + "[Lamp_signal]", 8},
      {"notch_p_missing_picture", {}, kMessage + "[NotchImageP]", 6},
      {"notch_b_broken_picture", {}, kMessage + "[NotchImageB]", 6},
      {"notch_p2_word", {}, kMessage + "[NotchImageP2]", 4},
      {"notch_b2_word", {}, kMessage + "[NotchImageB2]", 5},
      {"gear_word", {}, kMessage + "[GearImageList]", 2},
      {"gear_lever_missing_picture", {}, kMessage + "[GearImageList2]", 6},
      {"digi_speed_folder", {}, kMessage + "[Digi_Speed]", 6},
      {"others_word", {}, kMessage + "[Others]", 4},
  };
  for (const Case& c : cases) {
    // Adds the case's file name to each failure reported in this pass, including those raised
    // inside the check functions.
    SCOPED_TRACE(c.file);
    const VehicleFolder folder(std::string("cases/") + c.file + ".dat");
    // An empty std::function tests as false, which is how {} selects the branch that expects a
    // fault.
    if (c.check) {
      c.check(folder.load());
      continue;
    }
    try {
      folder.load();
      // Reached when load() returns normally. The failure is recorded without leaving the test, so
      // the remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& error) {
      EXPECT_EQ(error.message(), c.message);
      EXPECT_EQ(error.line(), c.line) << error.detail();
      EXPECT_NE(error.detail().find(c.file), std::string::npos) << error.detail();
    }
  }
}

// A fault in a picture names the picture as the file wrote it.
TEST(VehicleFile, PictureFaultNamesThePicture) {
  const VehicleFolder folder("cases/notch_p_missing_picture.dat");
  try {
    folder.load();
    FAIL();
  } catch (const LoadError& error) {
    // message() holds the text with the group label, while reason() carries the cause. The name
    // keeps its backslash, so it can be searched for in the vehicle file as it stands.
    EXPECT_NE(error.reason().find("panel\\missing.bmp"), std::string::npos) << error.reason();
  }
}

TEST(VehicleFile, AFileThatCannotBeReadGivesTheMessageAlone) {
  const VehicleFolder folder("diesel.dat");
  // The names stand for a missing file, the folder that holds the pictures, and no name. None of
  // them gets as far as a section, so the message has no group label.
  for (const char* name : {"none.dat", "panel", ""}) {
    try {
      loadVehicleParams(folder.path(), name, loadPicture);
      ADD_FAILURE() << name << " loaded";
    } catch (const LoadError& error) {
      EXPECT_EQ(error.message(), kMessage) << name;
    }
  }
  // The name is matched in any letter case, and an empty folder is the current one.
  EXPECT_EQ(loadVehicleParams(folder.path(), "DIESEL.DAT", loadPicture).cars, 2);
  // The current folder belongs to the whole process, so it is saved here and set back below for
  // the tests that run later. A failing EXPECT does not leave the test, so the last line is still
  // reached.
  const fs::path before = fs::current_path();
  fs::current_path(folder.path());
  EXPECT_EQ(loadVehicleParams("", "diesel.dat", loadPicture).cars, 2);
  fs::current_path(before);
}

// Each table holds its capacity of rows; one more is the fault of its group.
TEST(VehicleFile, Capacities) {
  // Describes one table section so that a file with any number of rows can be built: before,
  // header, row(0), row(1) and so on, then "#".
  struct Table {
    const char* label;
    int capacity;
    std::string header;                   // up to the first row
    // Must give exactly the lines the section reads for one row, for instance six for "[Engine]"
    // and one for "[CurrentB]". Otherwise the row count in the file would not be the one meant.
    std::function<std::string(int)> row;  // the lines of row i
    std::string before = {};              // sections the table needs before it
  };
  // Repeats a line, so lines(3, "1") is "1\n1\n1\n". It is declared ahead of the tables because
  // their row functions hold it by reference.
  const auto lines = [](int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i)
      text += line + "\n";
    return text;
  };
  // "[SwitchSound]" and "[EngineRate]" have no label of their own and report under the basic
  // settings. "[Notch]" needs the engine and power types ahead of it, since without them the
  // section itself is refused and the capacity is not reached.
  const Table tables[] = {
      {"- 列車の基本設定", 10, "[SwitchSound]\n",
       [](int i) { return std::to_string(i) + ",1,1\n"; }},
      {"- 列車の基本設定", 10, "[EngineRate]\n", [](int i) { return std::to_string(i) + ",1\n"; }},
      {"[Notch]", 11, "[Notch]\n", [&](int) { return lines(5, "1") + "0\n"; },
       "[Engine_Type]\n1\n[Power_Type]\n1\n"},
      {"[CurrentP]", 100, "[CurrentP]\n400\n1\n1\n", [](int) { return "1,1,1,1\n"; },
       "[Engine_Type]\n1\n"},
      {"[BrakeCurr]", 10, "[BrakeCurr]\n", [](int i) { return std::to_string(i) + "\n"; }},
      {"[CurrentB]", 100, "[CurrentB]\n", [](int) { return "1,1,1\n"; }},
      {"[Engine]", 11, "[Engine]\n", [&](int) { return lines(6, "1"); }},
      {"[PowerMode]", 10, "[PowerMode]\n", [](int) { return "P,S\n"; }},
      {"[EngineSound1]", 100, "[EngineSound1]\n", [&](int) { return "a.wav\n" + lines(10, "1"); }},
      {"[EngineSound3]", 100, "[EngineSound3]\n", [&](int) { return "a.wav\n" + lines(8, "1"); }},
      {"[DriveSound]", 501, "[DriveSound]\n", [](int i) { return std::to_string(i) + ".wav\n"; }},
      {"[Lamp_signal]", 10, "[Lamp_signal]\n0\n0\n0\n0\n\n",
       [](int i) { return std::to_string(i) + "\n"; }},
      {"[Others]", 11, "[Others]\n", [](int) { return "a.bmp\n1\n2\n"; }},
  };
  const VehicleFolder folder("diesel.dat");
  for (const Table& t : tables) {
    SCOPED_TRACE(t.header);
    // Tries both sides of the limit: for "[Notch]", 11 rows must load and 12 must fail.
    for (int rows : {t.capacity, t.capacity + 1}) {
      // The three basic values come first because a file without valid ones is faulty by itself,
      // which would hide the result for the table.
      std::string text = "[EBPress]\n440\n[Cars]\n1\n[Tons]\n30\n" + t.before + t.header;
      for (int i = 0; i < rows; ++i)
        text += t.row(i);
      text += "#\n";
      // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
      // and closed before the loader opens the file. Each pass overwrites the file of the one
      // before. Binary mode keeps the line ends as written.
      std::ofstream(folder.path() / "capacity.dat", std::ios::binary) << text;
      if (rows == t.capacity) {
        EXPECT_NO_THROW(loadVehicleParams(folder.path(), "capacity.dat", loadPicture));
        continue;
      }
      try {
        loadVehicleParams(folder.path(), "capacity.dat", loadPicture);
        ADD_FAILURE() << rows << " rows loaded";
      } catch (const LoadError& error) {
        EXPECT_EQ(error.message(), kMessage + t.label);
      }
    }
  }
  // The per-step sound lists and the tables have room for 10 brake steps and notches.
  for (const char* key : {"[Brake]", "[Power]"}) {
    // Each pass sets one of the two counts to 10. For "[Brake]", the eleven 7s fill positions 0 to
    // 10 of soundBa; for "[Power]", the ten 8s fill positions 1 to 10 of soundPr. Lines that a
    // list does not take are passed over as comments.
    std::ofstream(folder.path() / "capacity.dat", std::ios::binary)
        << "[EBPress]\n440\n[Cars]\n1\n[Tons]\n30\n"
        << key << "\n10\n[Sound_BA]\n"
        << lines(11, "7") << "[Sound_PR]\n"
        << lines(10, "8");
    const VehicleParams v = loadVehicleParams(folder.path(), "capacity.dat", loadPicture);
    // Index 10 is the last place of either array, so the check proves that the highest step or
    // notch gets its number.
    EXPECT_EQ(std::string(key) == "[Brake]" ? v.soundBa[10] : v.soundPr[10],
              std::string(key) == "[Brake]" ? 7 : 8);
  }
}

// Checked once every data file is read: numbered brake steps need at least three.
TEST(VehicleFile, BrakeStepCheck) {
  // Built by hand, because the check is a separate call on finished parameters and is not made by
  // loadVehicleParams.
  VehicleParams v;
  v.brakeType = BrakeType::kElectroPneumatic;
  v.brakeStepCount = 2;
  try {
    checkBrakeSteps(v);
    ADD_FAILURE();
  } catch (const LoadError& error) {
    EXPECT_EQ(error.message(), "ブレーキの段数を3段以上に設定してください");
  }
  v.brakeStepCount = 3;
  EXPECT_NO_THROW(checkBrakeSteps(v));
  // The automatic air brake is exempt from the minimum, so the 2 steps that failed above pass
  // here.
  v.brakeType = BrakeType::kAutomaticAir;
  v.brakeStepCount = 2;
  EXPECT_NO_THROW(checkBrakeSteps(v));
}

// A code outside the values a key names is kept as the number the file gives, not
// mapped to a named one: every rule then sees the number it always saw.
TEST(VehicleFile, UnnamedCodesKeepTheirNumbers) {
  const VehicleFolder folder("diesel.dat");
  // "[BrakeType]" and "[Brake_Type]" are two different keys. The first sets brakeType, here 7, and
  // the second sets elecBrakeType, here 9.
  std::ofstream(folder.path() / "codes.dat", std::ios::binary)
      << "[EBPress]\n440\n[Cars]\n1\n[Tons]\n30\n[Handle]\n2\n[BrakeType]\n7\n"
         "[Engine_Type]\n-1\n[Power_Type]\n3\n[Brake_Type]\n9\n[ATS_Type]\n4\n";
  const VehicleParams v = loadVehicleParams(folder.path(), "codes.dat", loadPicture);
  EXPECT_EQ(codeValue(v.handleType), 2);
  EXPECT_EQ(codeValue(v.brakeType), 7);
  // A negative code must survive too, so the stored type has to be signed.
  EXPECT_EQ(codeValue(v.engineType), -1);
  EXPECT_EQ(codeValue(v.powerType), 3);
  EXPECT_EQ(codeValue(v.elecBrakeType), 9);
  EXPECT_EQ(codeValue(v.atsType), 4);
  // Any brake type but the automatic air brake counts as one with numbered steps.
  try {
    // codes.dat has no "[Brake]" section, so the step count is 0. The check tests for the
    // automatic air brake and not for known types, so type 7 needs three steps and fails; the
    // reason gives both numbers.
    checkBrakeSteps(v);
    ADD_FAILURE();
  } catch (const LoadError& error) {
    EXPECT_EQ(error.reason(), "brake type 7 with 0 brake steps");
  }
}

// The floor is 1 and not 0: both 0 and -3 give 1, while 4 passes unchanged.
TEST(VehicleFile, DelaysBelowOneActAsOne) {
  EXPECT_EQ(effectiveDelay(0), 1);
  EXPECT_EQ(effectiveDelay(-3), 1);
  EXPECT_EQ(effectiveDelay(1), 1);
  EXPECT_EQ(effectiveDelay(4), 4);
}

}  // namespace
}  // namespace kestro
