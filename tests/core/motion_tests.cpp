// The speed integration of the tick, standstill, adhesion, gradients and tunnels. The
// train of MotionRig: M = 300000 kg, so 1 N changes the speed by 1.2e-6 km/h per tick; its
// starting resistance at rest is 8 x 9.8 x 300 = 23520 N.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "motion_rig.h"

namespace kestro {
namespace {

using test::MotionRig;

std::string speedText(long double speed) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9Lf", speed);
  return text;
}

// Starting and running resistance oppose motion and never start it: a train at rest on the
// level stays at rest, also under a traction force below the starting resistance; a larger
// force starts it with what exceeds the starting resistance.
TEST(Standstill, AtRestOnTheLevelTheTrainStaysAtRest) {
  for (long double traction : {0.0L, 20000.0L, -20000.0L, 23520.0L}) {
    MotionRig rig;
    for (int tick = 0; tick < 50; ++tick) {
      rig.tick(traction);
      ASSERT_EQ(rig.s.speed, 0.0L) << traction << " tick " << tick;
    }
  }
  MotionRig rig;
  rig.tick(30000);
  // (30000 - 23520) / 300000 x 3.6 / 10
  EXPECT_EQ(speedText(rig.s.speed), "0.007776000");
  MotionRig backwards;
  backwards.tick(-30000);
  EXPECT_EQ(speedText(backwards.s.speed), "-0.007776000");
}

// Coasting from 5 km/h: starting resistance (8 - 5) x 9.8 x 300 = 8820 N plus running
// resistance 9.8 x ((1.32 + 0.082) x 300 + (0.028 + 0.0078 x 9) x 25) = 4145.939 N. The
// train comes to rest at exactly 0 and stays there.
TEST(Standstill, ACoastingTrainComesToRestAtZeroAndStays) {
  MotionRig rig;
  rig.s.speed = 5;
  std::vector<std::string> speeds;
  for (int tick = 0; tick < 3; ++tick) {
    rig.tick();
    speeds.push_back(speedText(rig.s.speed));
  }
  EXPECT_EQ(speeds, (std::vector<std::string>{"4.984440873", "4.968827933", "4.953160994"}));
  EXPECT_EQ(rig.s.resistanceForce.toString(), "-13055.7829");
  int stoppedAt = 0;
  for (int tick = 3; tick < 400; ++tick) {
    rig.tick();
    ASSERT_GE(rig.s.speed, 0.0L) << tick;
    if (rig.s.speed == 0 && stoppedAt == 0)
      stoppedAt = tick + 1;
  }
  EXPECT_EQ(stoppedAt, 217);
  EXPECT_EQ(rig.s.speed, 0.0L);

  // The same backwards.
  MotionRig back;
  back.s.speed = -5;
  for (int tick = 0; tick < 400; ++tick) {
    back.tick();
    ASSERT_LE(back.s.speed, 0.0L) << tick;
  }
  EXPECT_EQ(back.s.speed, 0.0L);
}

// A light brake (11 kPa: 9642.9 N, below the starting resistance of 23505 N) on a train
// creeping so slowly that the brake alone would carry it through 0 in one tick: the train
// stops at exactly 0 in either direction instead of the starting resistance reversing it.
TEST(Standstill, ALightBrakeStopsACreepingTrainWithoutReversingIt) {
  for (long double speed : {0.005L, -0.005L, 0.02L, -0.02L}) {
    MotionRig rig;
    rig.s.speed = speed;
    rig.s.activeBrakeNotch = -1;
    rig.s.bcTrailer = rig.s.bcMotor = 11;
    rig.tick();
    EXPECT_EQ(rig.s.speed, 0.0L) << speedText(speed);
    rig.tick();
    EXPECT_EQ(rig.s.speed, 0.0L) << speedText(speed);
  }
}

// The gradient force -M g G / sqrt(G² + 1000²) on the gradient averaged over the cars.
struct GradientCase {
  const char* name;
  int trainGradient;
  int bcTrailer;  // kPa in the trailer cylinders
  const char* speedAfterOneTick;
};

TEST(Gradients, APullBeyondTheStartingResistanceMovesTheTrainAndBrakesHoldIt) {
  for (const GradientCase& c : {
           // 29398.5301 N down a 10 permil fall exceed the starting resistance by 5878.5301.
           GradientCase{"falling 10", -10, 0, "0.007054236"},
           // 14699.8163 N do not: the train stays.
           GradientCase{"falling 5", -5, 0, "0.000000000"},
           // Uphill the gradient pulls the train back (no starting resistance acts while
           // the resistance is negative) unless the brake holds it.
           GradientCase{"rising 5", 5, 0, "-0.017639780"},
           GradientCase{"rising 5, braked", 5, 440, "0.000000000"},
           GradientCase{"falling 10, braked", -10, 440, "0.000000000"},
       }) {
    MotionRig rig;
    rig.s.trainGradient = c.trainGradient;
    rig.s.bcTrailer = c.bcTrailer;
    rig.tick();
    EXPECT_EQ(speedText(rig.s.speed), c.speedAfterOneTick) << c.name;
  }
}

// The holding brake keeps the speed on a falling gradient; on a rising one it does
// nothing. Constant-speed control holds the speed uphill and gives no traction downhill.
TEST(Gradients, HoldingBrakeAndConstantSpeed) {
  const auto afterTicks = [](int gradient, bool hold, bool constant) {
    MotionRig rig;
    rig.s.speed = 30;
    rig.s.trainGradient = gradient;
    rig.s.holdBrake = hold;
    rig.s.constantSpeed = constant;
    for (int tick = 0; tick < 20; ++tick)
      rig.tick(constant ? 50000 : 0);
    return rig.s.speed;
  };
  EXPECT_NEAR(static_cast<double>(afterTicks(-10, true, false)), 30.0, 1e-12);
  EXPECT_LT(afterTicks(10, true, false), afterTicks(10, false, false) + 1e-12L);
  EXPECT_LT(afterTicks(10, true, false), 30.0L);
  EXPECT_NEAR(static_cast<double>(afterTicks(10, false, true)), 30.0, 1e-12);
  // Downhill the gradient exceeds the running resistance: no traction, the train speeds up.
  EXPECT_GT(afterTicks(-10, false, true), 30.0L);
}

// A stop from 60 km/h on the level with full cylinders: 300000 N of brake (factor 1 above
// 40 km/h) and the running resistance; the first ticks by hand, then the stop ends at
// exactly 0 and the cylinders hold the train there.
TEST(Braking, AStopFromSixtyOnTheLevel) {
  MotionRig rig;
  rig.s.speed = 60;
  rig.s.bcTrailer = rig.s.bcMotor = 440;
  rig.s.activeBrakeNotch = -8;
  std::vector<std::string> speeds;
  for (int tick = 0; tick < 3; ++tick) {
    rig.tick();
    speeds.push_back(speedText(rig.s.speed));
  }
  EXPECT_EQ(speeds, (std::vector<std::string>{"59.627714093", "59.255501157", "58.883360858"}));
  EXPECT_EQ(rig.s.airBrakeForce.toString(), "300000.0000");
  int ticks = 3;
  while (rig.s.speed > 0 && ticks < 1000) {
    rig.tick();
    ++ticks;
    ASSERT_GE(rig.s.speed, 0.0L);
  }
  // Below 40 km/h the shoe friction rises, so the stop takes well under 60 / 0.36 ticks.
  EXPECT_LT(ticks, 167);
  EXPECT_GT(ticks, 100);
  for (int tick = 0; tick < 50; ++tick) {
    rig.tick();
    ASSERT_EQ(rig.s.speed, 0.0L);
  }
  EXPECT_EQ(rig.s.wheelForce.toString(), "0.0000");
}

// Full power on a wet rail ("[Friction]" 0.05) at 10 km/h: adhesion coefficient
// 0.05 x 3.79 / 4.67 = 0.0406 on the motor cars' 120 t, limit 47745.6 N. Beyond it the
// force falls to half the adhesion force; under braking the wheels skid at 0.66 of it.
TEST(Adhesion, SlipUnderPowerAndSkidUnderBraking) {
  MotionRig rig;
  rig.line.friction = Fixed4(0.05L);
  rig.s.speed = 10;
  rig.s.activePowerNotch = 4;
  rig.s.activeBrakeNotch = 0;
  rig.tick(200000);
  EXPECT_EQ(rig.s.adhesionCoeff.toString(), "0.0406");
  EXPECT_EQ(rig.s.adhesionLimit.toString(), "47745.6000");
  EXPECT_EQ(rig.s.wheelForce.toString(), "23872.8000");
  EXPECT_EQ(rig.s.wheelSlip, WheelSlip::kSlipping);
  rig.tick(40000);
  EXPECT_EQ(rig.s.wheelForce.toString(), "40000.0000");
  EXPECT_EQ(rig.s.wheelSlip, WheelSlip::kNone);

  // 30 km/h, full cylinders (300000 N): 0.05 / 1.177 = 0.0425 on 300 t, limit 124950 N.
  MotionRig skid;
  skid.line.friction = Fixed4(0.05L);
  skid.s.speed = 30;
  skid.s.activeBrakeNotch = -7;
  skid.s.bcTrailer = skid.s.bcMotor = 440;
  skid.tick();
  EXPECT_EQ(skid.s.adhesionCoeff.toString(), "0.0425");
  EXPECT_EQ(skid.s.adhesionLimit.toString(), "124950.0000");
  EXPECT_EQ(skid.s.wheelForce.toString(), "-82467.0000");
  EXPECT_EQ(skid.s.wheelSlip, WheelSlip::kSkidding);
}

// Tunnel resistance 12 / 10000 x v² x 300 x 9.8 = 8820 N at 50 km/h opposes the motion
// in both directions, as the running resistance of 8697.5 N does.
TEST(Tunnels, TunnelResistanceOpposesMotionBothWays) {
  for (long double speed : {50.0L, -50.0L}) {
    MotionRig rig;
    rig.line.tunnelResistance = 12;
    rig.s.inTunnel = true;
    rig.s.speed = speed;
    rig.tick();
    EXPECT_EQ(rig.s.resistanceForce.toString(), speed > 0 ? "-17517.5000" : "17517.5000");
  }
}

TEST(Tunnels, InsideWhileStrictlyBetweenEntryAndExit) {
  MotionRig rig;
  TunnelRow tunnel;
  tunnel.entryDistance = 1000;
  tunnel.exitDistance = 5000;
  rig.line.tunnels = {tunnel};
  std::vector<bool> inside;
  for (long double position : {999.0L, 1000.0L, 1000.5L, 4999.0L, 5000.0L}) {
    rig.s.position = position;
    updateTunnelSections(rig.context);
    inside.push_back(rig.s.inTunnel);
  }
  EXPECT_EQ(inside, (std::vector<bool>{false, false, true, true, false}));
}

// One gradient sample per 20 m of travel: the train feels a change of gradient as its cars
// pass it. Sections are exclusive at both ends and the line is level between them.
TEST(Gradients, SampledOncePerCarAndTakenFromTheSections) {
  MotionRig rig;
  rig.v.cars = 3;
  rig.line.slopes = {SlopeRow{Fixed4(10), 100, 200}, SlopeRow{Fixed4(-5.5L), 300, 400}};
  rig.s.videoFrame = 150;
  std::vector<std::string> averages;
  for (long double position : {2000.0L, 2001.0L, 4002.0L, 6003.0L, 8004.0L}) {
    rig.s.position = position;
    sampleGradient(rig.context);
    averages.push_back(rig.s.trainGradient.toString());
  }
  // 2000 cm is not beyond a car length; the first call only takes the head's gradient from
  // its section, each later one samples it for one more car.
  EXPECT_EQ(averages,
            (std::vector<std::string>{"0.0000", "3.3333", "6.6667", "10.0000", "10.0000"}));
  std::vector<std::string> gradients;
  for (int frame : {150, 200, 250, 350, 500, 50}) {
    rig.s.videoFrame = frame;
    sampleGradient(rig.context);
    gradients.push_back(rig.s.gradient.toString());
  }
  // On a section's end point the gradient stays; -5.5 is sampled per car as -6 (to even).
  EXPECT_EQ(gradients, (std::vector<std::string>{"10.0000", "10.0000", "0.0000", "-5.5000",
                                                 "0.0000", "0.0000"}));
  rig.s.videoFrame = 350;
  sampleGradient(rig.context);
  rig.s.position += 2001;
  sampleGradient(rig.context);
  EXPECT_EQ(rig.s.carGradients[0], -6);
}

// A train longer than the 30-car table averages over 30; none at all changes nothing.
TEST(Gradients, CarCountsOutsideTheTable) {
  for (int cars : {40, 0}) {
    MotionRig rig;
    rig.v.cars = cars;
    rig.s.gradient = 10;
    rig.s.position = 3000;
    sampleGradient(rig.context);
    EXPECT_EQ(rig.s.trainGradient.toString(), cars == 40 ? "0.3333" : "0.0000") << cars;
  }
}

// A vehicle without mass leaves the speed as it is instead of making it infinite.
TEST(Standstill, AZeroMassContributesNothing) {
  MotionRig rig;
  rig.v.tons = 0;
  rig.s.speed = 20;
  rig.tick(50000);
  EXPECT_EQ(rig.s.speed, 20.0L);
  EXPECT_TRUE(std::isfinite(static_cast<double>(rig.s.nextSpeed.value())));
}

}  // namespace
}  // namespace kestro
