// Electric traction: the notch characteristic and current-controlled force, the power
// notch in effect, line voltage, ammeter, automatic notching and both electric brakes.
// Expected values are worked out by hand from the vehicle fixtures in tests/fixtures/core.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/traction_curves.h"
#include "drive_rig.h"

namespace kestro {
namespace {

using test::DriveRig;

// notch_train.dat: 100 t, "[Power]" 4, "[PowerDelay]" 3, "[NotchBack]" 2, "[MaxSpeed]"
// 100; notch 4 row: 3.0 km/h/s at standstill, 2.0 at 30 km/h, constant power to 60 km/h,
// decay 0.98 per km/h. Force = a / 3.6 x 100000 N.
struct NotchStep {
  char step;          // 'F' fast step, 'T' tick
  long double speed;  // km/h, set before the step
  int activePowerNotch;
  const char* wheelForce;  // after a fast step
  int ammeterCurrent;      // after a tick
  const char* lineVoltage;
};

TEST(NotchTrain, FromRestInTheTopNotchOnTheLevel) {
  DriveRig rig("notch_train.dat");
  rig.movePowerHandle(4);
  const std::vector<NotchStep> steps = {
      // The handle takes effect on the third fast step, after that step's force.
      {'F', 0, 0, "0.0000", 0, nullptr},
      {'F', 0, 0, "0.0000", 0, nullptr},
      {'F', 0, 4, "0.0000", 0, nullptr},
      {'T', 0, 4, nullptr, 0, "250.0000"},
      {'F', 0, 4, "83333.3333", 0, nullptr},
      // 3 - 0.5 / 30 km/h/s, 3 - 1 / 30 km/h/s.
      {'F', 0.5L, 4, "82870.3704", 0, nullptr},
      {'F', 1, 4, "82407.4074", 0, nullptr},
      // 82407.4074 x 3.6 / 100000 x 50 = 148.33 A.
      {'T', 1, 4, nullptr, 148, "500.0000"},
      {'F', 10, 4, "74074.0741", 0, nullptr},
      {'F', 30, 4, "55555.5556", 0, nullptr},  // 2.0 x 30 / 30
      {'F', 45, 4, "37037.0370", 0, nullptr},  // 2.0 x 30 / 45
      {'T', 45, 4, nullptr, 67, "750.0000"},
      {'F', 60, 4, "27777.7778", 0, nullptr},  // 60 / 0.98^60 x 0.98^60 / 60
      {'F', 70, 4, "19454.1144", 0, nullptr},  // 60 x 0.98^10 / 70
      // roundHalfAway(70.5) = 71: 60 x 0.98^11 / 70.5.
      {'F', 70.5L, 4, "18929.8192", 0, nullptr},
      {'T', 70.5L, 4, nullptr, 34, "1000.0000"},
      {'F', 99.9L, 4, "7435.7758", 0, nullptr},  // 60 x 0.98^40 / 99.9
      {'F', 100, 4, "0.0000", 0, nullptr},       // at "[MaxSpeed]": no traction
      // Rolling backwards, 3 km/h: below the top speed, forward force as at +3 km/h.
      {'F', -3, 4, "80555.5556", 0, nullptr},
      {'T', -3, 4, nullptr, 145, "1250.0000"},
      {'T', -3, 4, nullptr, 145, "1500.0000"},
      {'T', -3, 4, nullptr, 145, "1500.0000"},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const NotchStep& s = steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    rig.state.speed = s.speed;
    if (s.step == 'F') {
      rig.fastStep();
      EXPECT_EQ(rig.state.wheelForce.toString(), s.wheelForce);
      EXPECT_EQ(rig.state.wheelForceSnapshot, rig.state.wheelForce);
    } else {
      rig.tick();
      EXPECT_EQ(rig.state.ammeterCurrent, s.ammeterCurrent);
      EXPECT_EQ(rig.state.lineVoltage.toString(), s.lineVoltage);
    }
    EXPECT_EQ(rig.state.activePowerNotch, s.activePowerNotch);
  }
}

// The same train with its motion, brakes released, friction 0.3: three fast steps to a
// tick. The starting resistance (8 - v) x 9.8 x 100 N and, above 0.1 km/h, the running
// resistance 9.8 x ((1.32 + 0.0164 v) x 100 + (0.028 + 0.0078 x 3) v^2) N oppose the
// force; speed += force / 100000 kg x 3.6 / 10 per tick.
TEST(NotchTrain, StartsFromRestInTheTopNotchAndGathersSpeed) {
  DriveRig rig("notch_train.dat");
  rig.movePowerHandle(4);
  struct Step {
    char step;
    const char* wheelForce;       // after a fast step
    const char* resistanceForce;  // after a tick
    long double speed;            // after the step
    int ammeterCurrent;           // after a tick
  };
  const Step steps[] = {
      {'F', "0.0000", nullptr, 0, 0},
      {'F', "0.0000", nullptr, 0, 0},
      {'F', "0.0000", nullptr, 0, 0},
      // No force yet: the train stays at rest.
      {'T', nullptr, "0.0000", 0, 0},
      {'F', "83333.3333", nullptr, 0, 0},
      {'F', "83333.3333", nullptr, 0, 0},
      {'F', "83333.3333", nullptr, 0, 0},
      // (83333.3333 - 7840) / 100000 x 0.36.
      {'T', nullptr, "-7840.0000", 0.27177599988L, 150},
      // 3 - 0.27177599988 / 30 km/h/s.
      {'F', "83081.6889", nullptr, 0.27177599988L, 0},
      {'F', "83081.6889", nullptr, 0.27177599988L, 0},
      {'F', "83081.6889", nullptr, 0.27177599988L, 0},
      // Starting resistance -7573.6595, running resistance -1298.0052 more.
      {'T', nullptr, "-8871.6647", 0.538932087L, 150},
      {'F', "82834.3221", nullptr, 0.538932087L, 0},
  };
  long double position = rig.state.position;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    if (s.step == 'F') {
      rig.fastStepWithMotion();
      EXPECT_EQ(rig.state.wheelForce.toString(), s.wheelForce);
      position += s.speed / 36000 * 33333;
    } else {
      rig.tickWithMotion();
      EXPECT_EQ(rig.state.resistanceForce.toString(), s.resistanceForce);
      EXPECT_EQ(rig.state.ammeterCurrent, s.ammeterCurrent);
    }
    EXPECT_NEAR(static_cast<double>(rig.state.speed), static_cast<double>(s.speed), 1e-9);
    EXPECT_NEAR(static_cast<double>(rig.state.position), static_cast<double>(position), 1e-9);
  }
}

TEST(NotchTrain, ReverserDoorsSafetyBrakesAndTheBrakeHandleGateTheForce) {
  struct Case {
    const char* name;
    int reverser;
    bool doorsOpen;
    bool safetyEmergency;
    bool safetyServiceBrake;
    int brakeNotch;
    const char* wheelForce;
  };
  const Case cases[] = {
      {"forward", 1, false, false, false, 0, "83333.3333"},
      {"reverse", -1, false, false, false, 0, "-83333.3333"},
      {"neutral", 0, false, false, false, 0, "0.0000"},
      {"doors open with the interlock", 1, true, false, false, 0, "0.0000"},
      {"safety emergency", 1, false, true, false, 0, "0.0000"},
      {"safety service brake", 1, false, false, true, 0, "0.0000"},
      {"brake handle applied", 1, false, false, false, -1, "0.0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriveRig rig("notch_train.dat");
    rig.state.activePowerNotch = 4;
    rig.state.reverser = c.reverser;
    rig.state.doorsOpen = c.doorsOpen;
    rig.state.safetyEmergency = c.safetyEmergency;
    rig.state.safetyServiceBrake = c.safetyServiceBrake;
    rig.state.brakeNotch = c.brakeNotch;
    rig.fastStep();
    EXPECT_EQ(rig.state.wheelForce.toString(), c.wheelForce);
  }
}

TEST(NotchTrain, ALoweredHandleIsFollowedOnlyDownToNotchBackOrToZero) {
  DriveRig rig("notch_train.dat");  // "[NotchBack]" 2, "[PowerDelay]" 3
  rig.state.activePowerNotch = 4;
  rig.state.powerNotch = 4;
  struct Move {
    int handle;
    int inEffect;  // after the delay
  };
  // 1 is below notch-back: notch 4 stays; 2 and 0 are followed; a raise always is.
  for (const Move m : {Move{1, 4}, Move{2, 2}, Move{3, 3}, Move{1, 3}, Move{0, 0}, Move{1, 1}}) {
    SCOPED_TRACE("handle " + std::to_string(m.handle));
    const int before = rig.state.activePowerNotch;
    rig.movePowerHandle(m.handle);
    rig.fastStep();
    rig.fastStep();
    EXPECT_EQ(rig.state.activePowerNotch, before);
    EXPECT_TRUE(rig.state.powerDelayPending);
    rig.fastStep();
    EXPECT_EQ(rig.state.activePowerNotch, m.inEffect);
    EXPECT_FALSE(rig.state.powerDelayPending);
    EXPECT_EQ(rig.state.powerDelayTicks, 0);
  }
}

TEST(NotchTrain, AHandleMoveDuringASwitchMovieWaitsForTheMovie) {
  DriveRig rig("notch_train.dat");
  rig.state.movieState = MovieState::kTimedSwitch;  // a timed switch movie plays
  rig.movePowerHandle(4);
  for (int step = 0; step < 8; ++step)
    rig.fastStep();
  EXPECT_EQ(rig.state.activePowerNotch, 0);
  EXPECT_TRUE(rig.state.powerDelayPending);
  rig.state.movieState = MovieState::kPositionSwitch;  // the movie allows power again
  rig.fastStep();
  EXPECT_EQ(rig.state.activePowerNotch, 4);
  EXPECT_FALSE(rig.state.powerDelayPending);
  rig.fastStep();
  EXPECT_EQ(rig.state.wheelForce.toString(), "83333.3333");
}

TEST(NotchCurve, ConstantAccelerationOnlyNotchActsBetweenRatedAndPowerSpeed) {
  DriveRig rig("notch_train.dat");
  // Notch 3: startAccel -1, rated speed 20, power speed 50.
  const NotchRow row = notchRowFor(rig.vehicle, 3);
  EXPECT_EQ(notchAcceleration(row, 19.99L), 0.0L);
  EXPECT_EQ(notchAcceleration(row, 20), -1.0L);
  EXPECT_EQ(notchAcceleration(row, 49.99L), -1.0L);
  EXPECT_EQ(notchAcceleration(row, 50), 0.0L);
  NotchRow none = row;
  none.startAccel = 0;
  EXPECT_EQ(notchAcceleration(none, 30), 0.0L);
  // Beyond the notches the file gives there is no row and no force.
  EXPECT_EQ(notchAcceleration(notchRowFor(rig.vehicle, 5), 0), 0.0L);
}

TEST(NotchCurve, IsContinuousAtRatedAndPowerSpeed) {
  DriveRig rig("notch_train.dat");
  const NotchRow row = notchRowFor(rig.vehicle, 4);  // 30 and 60 km/h
  for (const long double edge : {30.0L, 60.0L}) {
    SCOPED_TRACE(static_cast<double>(edge));
    EXPECT_NEAR(static_cast<double>(notchAcceleration(row, edge - 1e-9L)),
                static_cast<double>(notchAcceleration(row, edge)), 1e-7);
  }
}

TEST(ZeroDivisors, ContributeNothingAndNeverMakeAForceInfiniteOrNaN) {
  struct Case {
    const char* name;
    NotchRow row;
    long double v;
    long double accel;
  };
  const Case cases[] = {
      // rated speed 0 at standstill: B x C / v with v = 0.
      {"rated speed 0 at standstill", {2.0, 1.5, 0, 40, 0.9, 0}, 0, 0},
      // power speed 0: B x C / D x D.
      {"power speed 0", {2.0, 1.5, 0, 0, 0.9, 0}, 10, 0},
      // decay base 0: divided by 0^D.
      {"decay base 0", {2.0, 1.5, 20, 40, 0, 0}, 50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(notchAcceleration(c.row, c.v), c.accel);
  }

  // Current control with cpSpeed 0 at standstill, and with no current limit.
  CurrentControl control;
  control.cpAccel = 2.5L;
  EXPECT_EQ(fullCurrentAcceleration(control, 0), 0.0L);
  DriveRig rig("current_train.dat");
  rig.vehicle.currentP.maxCurrent = 0;
  rig.state.activePowerNotch = 1;
  rig.state.motorCurrent = 300;
  rig.fastStep();
  EXPECT_EQ(rig.state.wheelForce.raw(), 0);

  // The ramped electric brake with one brake position and no fast steps per second.
  DriveRig ramp("notch_train.dat");
  ramp.state.brakeStepCount = 1;
  ramp.texts.ticksPerSecond = 0;
  ramp.state.elbNotch = 0;
  ramp.state.speed = 50;
  ramp.tick();
  EXPECT_EQ(ramp.state.elbCurrent, 0.0L);
  EXPECT_TRUE(std::isfinite(ramp.state.elbCurrent));
}

// current_train.dat: 90 t, limit 400 A, 2.5 km/h/s at full current up to 40 km/h; stages
// (minNotch, K, stageSpeed): (1, 3000, -10), (2, 4000, -5), (2, 5000, 0), (4, 6000, 5).
TEST(CurrentControlledTrain, NotchesUpAutomaticallyAndDrawsTheStageCurrent) {
  DriveRig rig("current_train.dat");
  struct Step {
    char step;
    int handle;  // -1: not moved
    long double speed;
    const char* wheelForce;
    int currentStage;
    int motorCurrent;
    bool lampFin;
  };
  const std::vector<Step> steps = {
      // "[PowerDelay]" 1: notch 3 in effect after the first fast step; no current yet.
      {'F', 3, 0, "0.0000", 0, 0, false},
      // Stage 0 gives 300 A, below the limit: stage 1 gives 4000 / 5 = 800 A, over it,
      // so the stage stops there. Stage 2 needs notch 2 as well: the lamp stays off.
      {'T', -1, 0, nullptr, 1, 800, false},
      // 2.5 x 800 / 400 = 5 km/h/s: 5 / 3.6 x 90000.
      {'F', -1, 0, "125000.0000", 1, 800, false},
      // At 20 km/h stage 1 gives 160 A; stage 2 gives 5000 / 20 = 250 A; stage 3 needs
      // notch 4: notching is complete at this notch.
      {'T', -1, 20, nullptr, 2, 250, true},
      {'F', -1, 20, "39062.5000", 2, 250, true},  // 2.5 x 250 / 400 = 1.5625
      {'T', -1, 50, nullptr, 2, 100, true},
      // Above 40 km/h: 2.5 x 40 / 50 = 2 km/h/s at full current, x 100 / 400.
      {'F', -1, 50, "12500.0000", 2, 100, true},
      // Notch 4: stage 3, the last, at 6000 / 45 A.
      {'F', 4, 50, "12500.0000", 2, 100, true},
      {'T', -1, 50, nullptr, 3, 133, true},
      {'F', 0, 50, "16625.0000", 3, 133, true},  // 2 x 133 / 400 = 0.665
      // Power off: the lamp still shows the stage reached, then stage and current are 0.
      {'T', -1, 50, nullptr, 0, 0, true},
      {'T', -1, 50, nullptr, 0, 0, false},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    if (s.handle >= 0)
      rig.movePowerHandle(s.handle);
    rig.state.speed = s.speed;
    if (s.step == 'F') {
      rig.fastStep();
      EXPECT_EQ(rig.state.wheelForce.toString(), s.wheelForce);
    } else {
      rig.tick();
      EXPECT_EQ(rig.state.ammeterCurrent, s.motorCurrent);
      EXPECT_EQ(rig.state.lampFinVisible, s.lampFin);
    }
    EXPECT_EQ(rig.state.currentStage, s.currentStage);
    EXPECT_EQ(rig.state.motorCurrent, s.motorCurrent);
  }
}

TEST(CurrentControlledTrain, AStageAheadOfTheSpeedDrawsANegativeCurrentAtStandstill) {
  DriveRig rig("current_train.dat");
  rig.vehicle.currentP.rows[0].stageSpeed = 10;  // 3000 / (0 - 10) at standstill
  rig.state.activePowerNotch = 1;                // stage 1 needs notch 2
  rig.tick();
  EXPECT_EQ(rig.state.currentStage, 0);
  EXPECT_EQ(rig.state.motorCurrent, -300);
  EXPECT_EQ(rig.state.ammeterCurrent, -300);
  EXPECT_FALSE(rig.state.lampFinVisible);
}

TEST(CurrentControlledTrain, TheLastStageLightsTheLampWithoutReadingPastTheTable) {
  DriveRig rig("current_train.dat");
  // A full table of stages at one notch: the stage climbs to the last row, 99.
  rig.vehicle.currentPRowCount = static_cast<int>(CurrentControl::kRowCapacity);
  for (CurrentPRow& row : rig.vehicle.currentP.rows)
    row = CurrentPRow{1, 1, -1, 0};
  rig.state.activePowerNotch = 1;
  rig.tick();
  EXPECT_EQ(rig.state.currentStage, 99);
  EXPECT_EQ(rig.state.motorCurrent, 1);
  EXPECT_TRUE(rig.state.lampFinVisible);
}

// notch_train.dat: "[Brake_Type]" 1, "[BrakeType2]" 1, 8 positions, 700 A at full
// electric braking (100 A per service step), rise 300 A/s and fall 600 A/s (30 and 60 A
// per tick at 30 fast steps per second), fading below 5 km/h.
TEST(RampedElectricBrake, BuildsUpTowardsTheStepCurrentAndFades) {
  DriveRig rig("notch_train.dat");
  struct Step {
    int elbNotch;
    long double speed;
    long double elbCurrent;
  };
  std::vector<Step> steps;
  // B3: target 300 A; the current rises while the target is more than 50 A above it.
  for (int k = 1; k <= 9; ++k)
    steps.push_back({-3, 50, 30.0L * k});
  steps.push_back({-3, 50, 270});
  // B1: target 100 A: falls while above it, stops within 50 A below it.
  for (const long double c : {210.0L, 150.0L, 90.0L, 90.0L})
    steps.push_back({-1, 50, c});
  steps.push_back({-1, 4, 30});  // below "[Lose_elec]" it fades
  steps.push_back({-1, 4, 0});
  for (int k = 1; k <= 9; ++k)
    steps.push_back({-3, 50, 30.0L * k});
  // Released: both falls, 120 A per tick.
  for (const long double c : {150.0L, 30.0L, 0.0L})
    steps.push_back({0, 50, c});
  for (int k = 1; k <= 9; ++k)
    steps.push_back({-3, 50, 30.0L * k});
  // Emergency: only the second fall.
  for (const long double c : {210.0L, 150.0L, 90.0L, 30.0L, 0.0L})
    steps.push_back({-8, 50, c});
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("tick " + std::to_string(i));
    rig.state.elbNotch = steps[i].elbNotch;
    rig.state.speed = steps[i].speed;
    rig.tick();
    EXPECT_EQ(rig.state.elbCurrent, steps[i].elbCurrent);
    const int shown = -static_cast<int>(steps[i].elbCurrent);
    EXPECT_EQ(rig.state.ammeterCurrent, shown);
  }

  // "[BrakeType2]" 0 has no electric brake force to build up.
  DriveRig plain("notch_train.dat");
  plain.vehicle.brakeType2 = 0;
  plain.state.elbNotch = -3;
  plain.state.speed = 50;
  plain.tick();
  EXPECT_EQ(plain.state.elbCurrent, 0.0L);
}

// current_train.dat: "[Brake_Type]" 0, 5 positions; limits by step 0..4: 0, 0, 500, 800,
// 1000 A; stages (divisor, speed): (0.1, 0), (0.05, 0), (0.02, 0).
TEST(StagedElectricBrake, ClimbsStagesBelowTheStepLimitAndCutsOutBelow100A) {
  DriveRig rig("current_train.dat");
  struct Step {
    int elbNotch;
    long double speed;
    int brakeStage;
    long double elbCurrent;
  };
  const Step steps[] = {
      // 200 A at stage 0 and 1 < 800: stage 1, 400 A < 800: stage 2 with 400 A.
      {-3, 20, 2, 400}, {-3, 20, 2, 1000},  // stage 2: 20 / 0.02
      {-2, 12, 2, 600}, {-3, 1, 2, 0},      // 50 A: cut out, the stage kept
      {0, 1, 0, 0},                         // released
      {-1, 20, 0, 0},                       // a step whose limit is 0 never brakes electrically
      {-3, 4, 0, 0},                        // from stage 0 below "[Lose_elec]"
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("tick " + std::to_string(i));
    rig.state.elbNotch = steps[i].elbNotch;
    rig.state.speed = steps[i].speed;
    rig.tick();
    EXPECT_EQ(rig.state.brakeStage, steps[i].brakeStage);
    EXPECT_NEAR(static_cast<double>(rig.state.elbCurrent), static_cast<double>(steps[i].elbCurrent),
                1e-9);
    EXPECT_EQ(rig.state.ammeterCurrent,
              -static_cast<int>(std::lround(static_cast<double>(steps[i].elbCurrent))));
  }
}

}  // namespace
}  // namespace kestro
