// The air brakes per fast step for each brake type, the notch delays, the brake force of
// the tick, the compressor and the horn's air. Rates are those of BrakeRig: 10 kPa per
// fast step up, 5 kPa down before the release divisor.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "brake_rig.h"

namespace kestro {
namespace {

using test::BrakeRig;

// The pressures and the notches in effect after one fast step.
struct PressureRow {
  int step;
  const char* bcTrailer;
  const char* bcMotor;
  const char* sapPressure;
  const char* erPressure;
  const char* mrPressure;
  int activeBrakeNotch;
  int sapNotch;
  int elbNotch;
};

void expectRow(const DriveState& s, const PressureRow& row) {
  SCOPED_TRACE("fast step " + std::to_string(row.step));
  EXPECT_EQ(s.bcTrailer.toString(), row.bcTrailer);
  EXPECT_EQ(s.bcMotor.toString(), row.bcMotor);
  EXPECT_EQ(s.sapPressure.toString(), row.sapPressure);
  EXPECT_EQ(s.erPressure.toString(), row.erPressure);
  EXPECT_EQ(s.mrPressure.toString(), row.mrPressure);
  EXPECT_EQ(s.activeBrakeNotch, row.activeBrakeNotch);
  EXPECT_EQ(s.sapNotch, row.sapNotch);
  EXPECT_EQ(s.elbNotch, row.elbNotch);
}

void runTable(BrakeRig& rig, const std::vector<PressureRow>& table) {
  for (const PressureRow& row : table) {
    rig.fastSteps(row.step - rig.stepCount);
    expectRow(rig.s, row);
  }
}

// Electro-pneumatic brake from the start of a drive: the handle goes to B7. The notches
// in effect follow after their delays (brake 3 steps: 0.7 x 3 with air in the trailers,
// straight air pipe 2, electric brake 1); until then the emergency fills the motor
// cylinders by 30 kPa a step and keeps the pipes empty. B7 targets "[MAXPress]" 420 and
// the cylinders stop within 10 kPa below it. The main reservoir leaks 0.2 kPa/s.
TEST(ElectroPneumaticBrake, FromTheEmergencyOfTheStartToServiceAndRelease) {
  BrakeRig rig(BrakeType::kElectroPneumatic);
  rig.v.brakeDelay = 3;
  rig.v.sapDelay = 2;
  rig.moveBrake(-7);
  runTable(rig, {
                    {1, "440.0000", "30.0000", "0.0000", "0.0000", "879.9933", -8, -8, -7},
                    {2, "440.0000", "60.0000", "0.0000", "0.0000", "879.9866", -8, -7, -7},
                    // The straight air pipe rises by 10 and the emergency empties it again.
                    {3, "440.0000", "90.0000", "0.0000", "0.0000", "879.9799", -7, -7, -7},
                    // Service: the equalising reservoir and brake pipe recharge by
                    // "[BrakeDown]" / 5 a step; the trailers hold, the pipe being empty.
                    {4, "440.0000", "100.0000", "10.0000", "1.0000", "879.9732", -7, -7, -7},
                    {5, "440.0000", "110.0000", "20.0000", "2.0000", "879.9665", -7, -7, -7},
                    {60, "440.0000", "410.0000", "410.0000", "57.0000", "879.5980", -7, -7, -7},
                });
  EXPECT_NEAR(static_cast<double>(rig.s.bpPressure), 57.0, 1e-9);

  // Release: after an emergency nothing lets go until the equalising reservoir is back at
  // 440 - 440 / 8 = 385 kPa, at the end of fast step 388.
  rig.moveBrake(0);
  rig.fastSteps(388 - 60);
  EXPECT_EQ(rig.s.activeBrakeNotch, 0);
  EXPECT_EQ(rig.s.erPressure.toString(), "385.0000");
  EXPECT_EQ(rig.s.bcTrailer.toString(), "440.0000");
  EXPECT_EQ(rig.s.bcMotor.toString(), "410.0000");
  EXPECT_EQ(rig.s.sapPressure.toString(), "410.0000");
  rig.fastSteps(1);
  // 5 kPa divided by releaseDivisor(p) = 10 x 1.4^(-p/10) + 1, barely above 1 up here.
  EXPECT_EQ(rig.s.bcTrailer.toString(), "435.0000");
  EXPECT_EQ(rig.s.bcMotor.toString(), "405.0001");
  EXPECT_EQ(rig.s.sapPressure.toString(), "405.0001");
  rig.fastSteps(400);
  EXPECT_EQ(rig.s.bcTrailer.toString(), "0.0000");
  EXPECT_EQ(rig.s.bcMotor.toString(), "0.0000");
  EXPECT_EQ(rig.s.sapPressure.toString(), "0.0000");
  EXPECT_EQ(rig.s.erPressure.toString(), "490.0000");
}

// With 8 positions the service notches target "[MAXPress]" 420 / 7 per notch: B7 420, B4
// 240, B1 60. From empty cylinders at 10 kPa a step they stop within 10 kPa below.
TEST(ElectroPneumaticBrake, ServiceNotchesTargetASeventhOfMaxPressEach) {
  for (const auto& [notch, settled] :
       {std::pair{-7, "410.0000"}, std::pair{-4, "230.0000"}, std::pair{-1, "50.0000"}}) {
    BrakeRig rig(BrakeType::kElectroPneumatic);
    rig.s.activeBrakeNotch = rig.s.sapNotch = rig.s.elbNotch = rig.s.brakeNotch = notch;
    rig.s.bcTrailer = 0;
    rig.s.erPressure = 490;
    rig.s.bpPressure = 490;
    rig.fastSteps(100);
    EXPECT_EQ(rig.s.bcTrailer.toString(), settled) << notch;
    EXPECT_EQ(rig.s.bcMotor.toString(), settled) << notch;
    EXPECT_EQ(rig.s.sapPressure.toString(), settled) << notch;
  }
}

// While the electric brake carries the load (50 A and more) the motor cylinders keep only
// "[ELBR]"; once it fades below 40 A they rise back to the service target.
TEST(ElectroPneumaticBrake, TheMotorCarsHandOverToTheElectricBrakeAndBack) {
  BrakeRig rig(BrakeType::kElectroPneumatic);
  rig.v.elbr = 100;
  rig.s.activeBrakeNotch = rig.s.sapNotch = rig.s.elbNotch = rig.s.brakeNotch = -7;
  rig.s.bcTrailer = rig.s.bcMotor = rig.s.sapPressure = 410;
  rig.s.erPressure = 490;
  rig.s.bpPressure = 490;
  rig.s.elbCurrent = 100;
  rig.fastSteps(200);
  EXPECT_GE(rig.s.bcMotor, Fixed4(100));
  EXPECT_LT(rig.s.bcMotor, Fixed4(105));
  EXPECT_EQ(rig.s.bcTrailer.toString(), "410.0000");
  rig.s.elbCurrent = 39;
  rig.fastSteps(32);
  EXPECT_GE(rig.s.bcMotor, Fixed4(410));
  EXPECT_LT(rig.s.bcMotor, Fixed4(420));
}

// Electric-command brake, 8 positions: B7 targets 400 / 8 x 7 = 350 kPa. "[BrakeDelay]" 10
// puts a notch in effect on the 10th fast step with empty cylinders and on the 7th with
// air in them. Emergency raises the cylinders by 1.3 x 10 a step while below 440; release
// lowers them by 5 / releaseDivisor.
TEST(ElectricCommandBrake, ServiceEmergencyAndReleaseWithTheirDelays) {
  BrakeRig rig(BrakeType::kElectricCommand);
  rig.v.maxPress = 400;
  rig.v.brakeDelay = 10;
  rig.s.bcTrailer = 0;
  rig.s.brakeNotch = rig.s.activeBrakeNotch = rig.s.sapNotch = rig.s.elbNotch = 0;
  rig.moveBrake(-7);
  runTable(rig, {
                    {9, "0.0000", "0.0000", "0.0000", "0.0000", "879.9397", 0, -7, -7},
                    {10, "0.0000", "0.0000", "0.0000", "0.0000", "879.9330", -7, -7, -7},
                    // The trailers' air comes from the main reservoir: 300 / 300 a step.
                    {11, "10.0000", "10.0000", "0.0000", "0.0000", "878.9263", -7, -7, -7},
                    {44, "340.0000", "340.0000", "0.0000", "0.0000", "845.7052", -7, -7, -7},
                    {50, "340.0000", "340.0000", "0.0000", "0.0000", "845.6650", -7, -7, -7},
                });
  rig.moveBrake(-8);
  runTable(rig, {
                    {51, "340.0000", "340.0000", "0.0000", "0.0000", "845.6583", -7, -8, -8},
                    {56, "340.0000", "340.0000", "0.0000", "0.0000", "845.6248", -7, -8, -8},
                    {57, "340.0000", "340.0000", "0.0000", "0.0000", "845.6181", -8, -8, -8},
                    {58, "353.0000", "353.0000", "0.0000", "0.0000", "845.6114", -8, -8, -8},
                    {65, "444.0000", "444.0000", "0.0000", "0.0000", "845.5645", -8, -8, -8},
                    {66, "444.0000", "444.0000", "0.0000", "0.0000", "845.5578", -8, -8, -8},
                });
  rig.moveBrake(0);
  runTable(rig, {
                    {73, "444.0000", "444.0000", "0.0000", "0.0000", "845.5109", 0, 0, 0},
                    {74, "439.0000", "439.0000", "0.0000", "0.0000", "845.5042", 0, 0, 0},
                    {75, "434.0000", "434.0000", "0.0000", "0.0000", "845.4975", 0, 0, 0},
                });
  rig.fastSteps(600);
  EXPECT_EQ(rig.s.bcTrailer.toString(), "0.0000");
  EXPECT_EQ(rig.s.bcMotor.toString(), "0.0000");
}

// Automatic air brake from the start of a drive, handle to release: the emergency raises
// no cylinder while the brake pipe is empty, so the motor cars start empty. Release
// recharges the pipe by "[BPReturn]" / N = 10 kPa a step, drawing a fifth of it from the
// main reservoir, while the trailer cylinders hold more than the pipe; then by 4 a step.
TEST(AutomaticAirBrake, ReleaseFromTheStartRechargesThePipe) {
  BrakeRig rig(BrakeType::kAutomaticAir);
  rig.moveBrake(0);
  runTable(rig, {
                    {1, "440.0000", "0.0000", "0.0000", "0.0000", "879.9933", 0, 0, 0},
                    {2, "440.0000", "0.0000", "0.0000", "10.0000", "877.9866", 0, 0, 0},
                    {3, "440.0000", "0.0000", "0.0000", "20.0000", "875.9799", 0, 0, 0},
                    {46, "440.0000", "0.0000", "0.0000", "450.0000", "789.6918", 0, 0, 0},
                    {47, "435.0000", "0.0000", "0.0000", "454.0000", "788.8851", 0, 0, 0},
                });
  EXPECT_NEAR(static_cast<double>(rig.s.bpPressure), 454.0, 1e-9);
  // The pipe never charges past the feed pressure of 490 kPa.
  rig.fastSteps(300);
  EXPECT_EQ(static_cast<double>(rig.s.bpPressure), 490.0);
  EXPECT_EQ(rig.s.erPressure.toString(), "490.0000");
  EXPECT_EQ(rig.s.bcTrailer.toString(), "0.0000");
}

// From a charged pipe: B(apply) for 1 s lowers the pipe by "[BrakeUp]" / 4.6; the cylinders
// rise 10 a step once the reduction exceeds "[ELBR]" 30 kPa, towards (490 - bp) x 420 / 140,
// and complete it in lap.
TEST(AutomaticAirBrake, ApplyForOneSecondThenLap) {
  BrakeRig rig(BrakeType::kAutomaticAir);
  rig.s.bcTrailer = 0;
  rig.s.bpPressure = 490;
  rig.s.erPressure = 490;
  rig.s.brakeNotch = rig.s.activeBrakeNotch = -3;
  rig.fastSteps(14);
  EXPECT_EQ(rig.s.bcTrailer.toString(), "0.0000");
  rig.fastSteps(1);
  EXPECT_EQ(rig.s.bcTrailer.toString(), "10.0000");
  rig.fastSteps(15);
  EXPECT_NEAR(static_cast<double>(rig.s.bpPressure), 490 - 300 / 4.6, 1e-9);
  EXPECT_EQ(rig.s.erPressure.toString(), "424.7830");
  EXPECT_EQ(rig.s.bcTrailer.toString(), "160.0000");
  EXPECT_EQ(rig.s.bcMotor.toString(), "160.0000");
  rig.s.brakeNotch = rig.s.activeBrakeNotch = -2;
  rig.fastSteps(10);
  EXPECT_EQ(rig.s.bcTrailer.toString(), "200.0000");
  EXPECT_EQ(rig.s.bcMotor.toString(), "200.0000");
  EXPECT_NEAR(static_cast<double>(rig.s.bpPressure), 490 - 300 / 4.6, 1e-9);
}

// Position -1: with "[Pull]" 0 it maintains, recharging both pipes by "[BrakeDown]" / N / 2.5
// and releasing only the motor cars; with "[Pull]" 1 it releases like position 0. With the
// main reservoir below 490 kPa the pipe stands at the feed pressure, so nothing is drawn
// from the reservoir but its leak.
TEST(AutomaticAirBrake, PositionMinusOneMaintainsOrReleases) {
  struct Case {
    int pull;
    int mainReservoir;
    double bpBefore;
    const char* bcTrailer;
    const char* bcMotor;
    const char* erPressure;
    double bpAfter;
    const char* mrPressure;
  };
  for (const Case& c : {Case{0, 880, 400, "200.0000", "195.0591", "402.0000", 402, "879.4933"},
                        Case{1, 880, 400, "195.0591", "195.0591", "404.0000", 404, "879.1933"},
                        Case{0, 300, 300, "200.0000", "195.0591", "400.0000", 300, "299.9933"}}) {
    BrakeRig rig(BrakeType::kAutomaticAir);
    rig.v.pull = c.pull;
    rig.s.mrPressure = c.mainReservoir;
    rig.s.bcTrailer = rig.s.bcMotor = 200;
    rig.s.erPressure = 400;
    rig.s.bpPressure = c.bpBefore;
    rig.s.brakeNotch = rig.s.activeBrakeNotch = -1;
    rig.fastSteps(1);
    SCOPED_TRACE("pull " + std::to_string(c.pull) + ", main reservoir " +
                 std::to_string(c.mainReservoir));
    EXPECT_EQ(rig.s.bcTrailer.toString(), c.bcTrailer);
    EXPECT_EQ(rig.s.bcMotor.toString(), c.bcMotor);
    EXPECT_EQ(rig.s.erPressure.toString(), c.erPressure);
    EXPECT_NEAR(static_cast<double>(rig.s.bpPressure), c.bpAfter, 1e-9);
    EXPECT_EQ(rig.s.mrPressure.toString(), c.mrPressure);
  }
}

// The handle's emergency from a charged pipe: cylinders rise by 300 / 9 a step while below
// "[EBPress]" 440 (the last step passing it), the pipe falls by 300 / 18 to empty and the
// equalising reservoir by 300 / 138; the main reservoir only leaks.
TEST(AutomaticAirBrake, EmergencyFromAChargedPipe) {
  BrakeRig rig(BrakeType::kAutomaticAir);
  rig.s.bcTrailer = 0;
  rig.s.bpPressure = 490;
  rig.s.erPressure = 490;
  runTable(rig, {
                    {1, "33.3333", "33.3333", "0.0000", "487.8261", "879.9933", -4, -4, -4},
                    {2, "66.6666", "66.6666", "0.0000", "485.6522", "879.9866", -4, -4, -4},
                    {13, "433.3329", "433.3329", "0.0000", "461.7393", "879.9129", -4, -4, -4},
                    {14, "466.6662", "466.6662", "0.0000", "459.5654", "879.9062", -4, -4, -4},
                    {30, "466.6662", "466.6662", "0.0000", "424.7830", "879.7990", -4, -4, -4},
                });
  EXPECT_EQ(static_cast<double>(rig.s.bpPressure), 0.0);
}

// A safety brake overrides the positions: cylinders rise by 300 / 9 a step, the trailers'
// step drawing 300 / 99 from the main reservoir, the pipes fall by 300 / 18; with the
// handle at release the reservoir loses a further 300 / 138. Nothing goes below 0.
TEST(AutomaticAirBrake, ASafetyBrakeOverridesTheHandle) {
  BrakeRig rig(BrakeType::kAutomaticAir);
  rig.s.bcTrailer = 0;
  rig.s.bpPressure = 490;
  rig.s.erPressure = 490;
  rig.s.brakeNotch = rig.s.activeBrakeNotch = rig.s.sapNotch = rig.s.elbNotch = 0;
  rig.s.safetyEmergency = true;
  runTable(rig, {
                    {1, "33.3333", "33.3333", "0.0000", "473.3333", "874.7891", 0, 0, 0},
                    {2, "66.6666", "66.6666", "0.0000", "456.6666", "869.5782", 0, 0, 0},
                });
  rig.fastSteps(60);
  EXPECT_EQ(rig.s.erPressure.toString(), "0.0000");
  EXPECT_EQ(static_cast<double>(rig.s.bpPressure), 0.0);
  EXPECT_EQ(rig.s.bcTrailer.toString(), "466.6662");
}

// The command a delay puts in effect: a safety device's demand before the handle, the
// highest service brake never weakening an emergency of the handle.
TEST(BrakeNotchDelays, SafetyDemandsOverrideTheHandle) {
  struct Case {
    bool emergency;
    bool service;
    int handle;
    int expected;
  };
  for (const Case& c :
       {Case{false, false, -3, -3}, Case{true, false, 0, -8}, Case{false, true, 0, -7},
        Case{false, true, -8, -8}, Case{true, true, -2, -8}}) {
    BrakeRig rig(BrakeType::kElectricCommand);
    rig.s.safetyEmergency = c.emergency;
    rig.s.safetyServiceBrake = c.service;
    rig.moveBrake(c.handle);
    rig.fastSteps(1);
    EXPECT_EQ(rig.s.activeBrakeNotch, c.expected) << c.emergency << c.service << c.handle;
    EXPECT_EQ(rig.s.sapNotch, c.expected);
    EXPECT_EQ(rig.s.elbNotch, c.expected);
    EXPECT_FALSE(rig.s.brakeDelayPending || rig.s.sapDelayPending || rig.s.eBrakeDelayPending);
  }
}

// A delay of 0 (or an absent key) takes effect at the next fast step instead of never.
TEST(BrakeNotchDelays, AZeroDelayActsAtTheNextStep) {
  BrakeRig rig(BrakeType::kElectroPneumatic);
  rig.v.brakeDelay = rig.v.sapDelay = rig.v.eBrakeDelay = 0;
  rig.s.bcTrailer = 0;
  rig.moveBrake(-3);
  rig.fastSteps(1);
  EXPECT_EQ(rig.s.activeBrakeNotch, -3);
  EXPECT_EQ(rig.s.sapNotch, -3);
  EXPECT_EQ(rig.s.elbNotch, -3);
}

// Without fast steps per second, rates contribute nothing; with a main reservoir almost
// empty, the leak stops at 0.
TEST(AirPressures, ZeroDivisorsAndAnEmptyReservoirStayFinite) {
  BrakeRig rig(BrakeType::kElectroPneumatic);
  rig.texts.ticksPerSecond = 0;
  rig.fastSteps(5);
  EXPECT_EQ(rig.s.bcMotor.toString(), "0.0000");
  EXPECT_EQ(rig.s.mrPressure.toString(), "880.0000");
  rig.texts.ticksPerSecond = 30;
  rig.s.mrPressure = Fixed4::fromRaw(30);  // 0.003 kPa
  rig.fastSteps(2);
  EXPECT_EQ(rig.s.mrPressure.toString(), "0.0000");
}

// Brake force: cylinder pressure over "[EBPress]" x deceleration x mass x shoe friction,
// a = 3.6 / 3.6 = 1 m/s² at 440 kPa; the electric brake 1.8 / 3.6 at "[EBrakeCurr]".
struct ForceCase {
  int brakeType2;
  long double speed;
  const char* factor;
  const char* force;
};

TEST(BrakeForce, ShoeFrictionAndTheThreeVariants) {
  for (const ForceCase& c : {
           // Above and exactly at the third "[BrakeRate]" speed the factor is 1.
           ForceCase{0, 50, "1.0000", "130000.0000"},
           ForceCase{0, 40, "1.0000", "130000.0000"},
           // (1.2 / 1.4) / (1.4 / 1.8) at 20 km/h, either direction.
           ForceCase{0, 20, "1.1020", "143260.0000"},
           ForceCase{0, -20, "1.1020", "143260.0000"},
           // At standstill the factor is the first "[BrakeRate]" value.
           ForceCase{0, 0, "3.6000", "468000.0000"},
           // + control trailers 40 t by the trailer cylinders + 200 A of 400 on the motor cars.
           ForceCase{1, 50, "1.0000", "175000.0000"},
           // Trailers by the motor cylinders; the electric brake on motor cars and trailers.
           ForceCase{2, 50, "1.0000", "220000.0000"},
       }) {
    BrakeRig rig(BrakeType::kElectroPneumatic);
    rig.v.brakeType2 = c.brakeType2;
    rig.v.brakeRate = {Fixed4(3.6L), Fixed4(1.8L), Fixed4(40)};
    rig.v.brakeRate2 = 0.02;
    rig.v.mt = 100;
    rig.v.tt = 60;
    rig.v.tct = 40;
    rig.v.eBrakeCurr = 400;
    rig.s.bcMotor = 440;
    rig.s.bcTrailer = 220;
    rig.s.elbCurrent = 200;
    rig.s.speed = c.speed;
    applyBrakeForce(rig.context);
    EXPECT_EQ(rig.s.brakeSpeedFactor.toString(), c.factor) << c.brakeType2 << " " << c.speed;
    EXPECT_EQ(rig.s.airBrakeForce.toString(), c.force) << c.brakeType2 << " " << c.speed;
  }
}

// "[EBPress]" 0, "[EBrakeCurr]" 0 and a friction coefficient whose divisor is 0 at the
// speed contribute nothing.
TEST(BrakeForce, ZeroDivisorsContributeNothing) {
  BrakeRig rig(BrakeType::kElectroPneumatic);
  rig.v.brakeType2 = 1;
  rig.v.brakeRate = {Fixed4(3.6L), Fixed4(1.8L), Fixed4(40)};
  rig.v.brakeRate2 = -0.0625;  // 1 - 0.0625 x 16 = 0
  rig.v.ebPress = 0;
  rig.v.eBrakeCurr = 0;
  rig.v.mt = 100;
  rig.s.bcMotor = 440;
  rig.s.elbCurrent = 200;
  rig.s.speed = 16;
  applyBrakeForce(rig.context);
  EXPECT_EQ(rig.s.brakeSpeedFactor.toString(), "0.0000");
  EXPECT_EQ(rig.s.airBrakeForce.toString(), "0.0000");
}

// The governor starts below "[LowAirPress]" and stops at "[HighAirPress]"; an electric
// train's compressor adds 0.3 kPa a tick, a diesel's engineRpm / 100 x 0.4.
TEST(Compressor, StartsLowStopsHighWithItsSounds) {
  BrakeRig rig(BrakeType::kElectroPneumatic);
  rig.v.engineType = EngineType::kElectric;
  rig.v.cpStart = 5;
  rig.v.cpCnt = 6;
  rig.v.cpEnd = 7;
  rig.s.mrPressure = Fixed4(779.9L);
  runCompressor(rig.context);
  EXPECT_TRUE(rig.s.compressorRunning);
  EXPECT_EQ(rig.s.mrPressure.toString(), "780.2000");
  EXPECT_EQ(rig.sound.calls, (std::vector<std::string>{"stop 5", "once 5", "stop 6", "loop 6"}));
  rig.sound.calls.clear();
  rig.s.mrPressure = Fixed4(879.8L);
  runCompressor(rig.context);
  EXPECT_EQ(rig.s.mrPressure.toString(), "880.1000");
  EXPECT_TRUE(rig.sound.calls.empty());
  runCompressor(rig.context);
  EXPECT_FALSE(rig.s.compressorRunning);
  EXPECT_EQ(rig.s.mrPressure.toString(), "880.1000");
  EXPECT_EQ(rig.sound.calls, (std::vector<std::string>{"stop 7", "once 7", "stop 6"}));

  rig.v.engineType = EngineType::kDiesel;
  rig.s.mrPressure = 700;
  rig.s.engineRpm = 50;
  runCompressor(rig.context);
  EXPECT_EQ(rig.s.mrPressure.toString(), "700.2000");
  // A stopped engine drives no compressor.
  rig.s.engineRpm = 0;
  runCompressor(rig.context);
  EXPECT_EQ(rig.s.mrPressure.toString(), "700.2000");
}

// The long horn takes 0.5 kPa a tick; the needle dips by A / 2 a tick to past -A and
// swings back after it with a velocity that starts at A and falls by A / 5 a tick.
TEST(HornAir, TheNeedleDipsAndSwingsBack) {
  BrakeRig rig(BrakeType::kElectroPneumatic);
  rig.v.hornAir = 20;
  rig.v.lowAirPress = 0;
  rig.s.mrPressure = 800;
  runCompressor(rig.context);  // horn silent, needle at rest: velocity A
  std::vector<std::string> offsets;
  for (bool blown : {true, true, true, true, false, false, false, false, false, false, false}) {
    rig.s.hornKeyHeld = blown;
    runCompressor(rig.context);
    offsets.push_back(rig.s.mrNeedleOffset.toString());
  }
  EXPECT_EQ(offsets, (std::vector<std::string>{"-10.0000", "-20.0000", "-30.0000", "-30.0000",
                                               "-10.0000", "6.0000", "-6.0000", "2.0000", "-2.0000",
                                               "0.0000", "0.0000"}));
  EXPECT_EQ(rig.s.mrPressure.toString(), "798.0000");

  // An empty reservoir: the pressure stays at 0 and the needle shows no less.
  rig.s.mrPressure = Fixed4(0.3L);
  rig.s.hornKeyHeld = true;
  runCompressor(rig.context);
  EXPECT_EQ(rig.s.mrPressure.toString(), "0.0000");
  EXPECT_EQ(rig.s.mrNeedleOffset.toString(), "0.0000");
}

}  // namespace
}  // namespace kestro
