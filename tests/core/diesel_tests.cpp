// The diesel railcar: gear force, engine speed, automatic gear selection and shifts, the
// stall and the engine switch, worked out by hand from tests/fixtures/core/diesel_railcar.dat.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "drive_rig.h"

namespace kestro {
namespace {

using test::DriveRig;

constexpr long double kUnchecked = std::numeric_limits<long double>::quiet_NaN();

// diesel_railcar.dat: 40 t, "[Power]" 5, "[PowerDelay]" 1, "[PowerJerk]" 10, automatic
// gears. Engine rows (speed1..3 km/h; effort1..3 kgf): row 0 neutral, all 0; gear 1: 0, 20,
// 40; 3000, 2400, 0; gear 2: 30, 50, 80; 1800, 1400, 0; gear 3: 60, 80, 110; 1000, 800, 0.
// Engine rates (base, slope): (30, 0), (40, 2), (40, 1), (40, 0.5). Sounds 10..13.
// Force = effort x 9.8 / 5 x notch factor.
struct GearRow {
  int handle;  // power handle moved before the row; -1 not moved
  long double speed;
  int repeat;  // the row's three fast steps and tick, this many times
  int transmissionState;
  int engagedGear;
  int gearShiftState;
  int gearShiftTicks;
  const char* wheelForce;  // after the last fast step
  long double engineRpm;   // after the last fast step
};

void runGearRows(DriveRig& rig, const std::vector<GearRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const GearRow& r = rows[i];
    SCOPED_TRACE("row " + std::to_string(i));
    if (r.handle >= 0)
      rig.movePowerHandle(r.handle);
    rig.state.speed = r.speed;
    for (int k = 0; k < r.repeat; ++k) {
      for (int f = 0; f < 3; ++f)
        rig.fastStep();
      if (k + 1 == r.repeat) {
        EXPECT_EQ(rig.state.wheelForce.toString(), r.wheelForce);
        if (!std::isnan(r.engineRpm)) {
          EXPECT_NEAR(static_cast<double>(rig.state.engineRpm), static_cast<double>(r.engineRpm),
                      1e-9);
        }
      }
      rig.tick();
    }
    EXPECT_EQ(rig.state.transmissionState, r.transmissionState);
    EXPECT_EQ(rig.state.engagedGear, r.engagedGear);
    EXPECT_EQ(rig.state.gearShiftState, r.gearShiftState);
    EXPECT_EQ(rig.state.gearShiftTicks, r.gearShiftTicks);
  }
}

TEST(DieselRailcar, ThroughItsGearsWithAutomaticSelection) {
  DriveRig rig("diesel_railcar.dat");
  const std::vector<GearRow> rows = {
      // Notch 5 in effect after the first fast step; neutral (row 0) gives no force; the
      // engine idles up by 3 per fast step. The tick starts engaging gear 1.
      {5, 0, 1, 1, 0, 1, 1, "0.0000", 9},
      {-1, 0, 1, 1, 0, 1, 2, "0.0000", 18},
      {-1, 0, 1, 1, 0, 1, 3, "0.0000", 27},
      {-1, 0, 1, 1, 0, 1, 4, "0.0000", 30},
      {-1, 0, 5, 1, 0, 1, 9, "0.0000", 30},
      // One second after the shift began gear 1 is engaged.
      {-1, 0, 1, 1, 1, 0, 0, "0.0000", 30},
      // Below "[PowerJerk]" notch 5 pulls as notch 2: 3000 x 9.8 / 5 x 2. The engine
      // climbs towards 40 by 0.6 per fast step.
      {-1, 0, 1, 1, 1, 0, 0, "11760.0000", 31.8L},
      // 15 km/h: 15 x (2400 - 3000) / 20 + 3000 = 2550 kgf at the full notch; target 70.
      {-1, 15, 1, 1, 1, 0, 0, "24990.0000", 33.6L},
      // 30 km/h: 10 x (0 - 2400) / 20 + 2400 = 1200 kgf.
      {-1, 30, 1, 1, 1, 0, 0, "11760.0000", 35.4L},
      // At speed3 exactly: no force, and no up-shift, which needs a speed above it.
      {-1, 40, 1, 1, 1, 0, 0, "0.0000", 37.2L},
      // 45 km/h: above speed3 the tick asks for gear 2 and shifts.
      {-1, 45, 1, 2, 1, 1, 1, "0.0000", 39.0L},
      // No force and no throttle on the engine while the shift runs.
      {-1, 45, 1, 2, 1, 1, 2, "0.0000", 36.0L},
      {-1, 45, 8, 2, 2, 0, 0, "0.0000", kUnchecked},
      // Gear 2 at 45 km/h: 15 x (1400 - 1800) / 20 + 1800 = 1500 kgf.
      {-1, 45, 1, 2, 2, 0, 0, "14700.0000", kUnchecked},
      // 90 km/h: above gear 2's speed3: gear 3 one second later.
      {-1, 90, 1, 3, 2, 1, 1, "0.0000", kUnchecked},
      {-1, 90, 9, 3, 3, 0, 0, "0.0000", kUnchecked},
      // Gear 3 at 90 km/h: 10 x (0 - 800) / 30 + 800 kgf.
      {-1, 90, 1, 3, 3, 0, 0, "5226.6667", kUnchecked},
      // Power off above the top gear's speed3: neutral at once, the shift ends a second
      // later; coasting on, the gear asked for stays the top gear of the table.
      {0, 120, 1, 3, 0, 2, 1, "0.0000", kUnchecked},
      {-1, 120, 9, 3, 0, 0, 0, "0.0000", kUnchecked},
      {-1, 120, 3, 3, 0, 0, 0, "0.0000", kUnchecked},
      // Slowing down: one gear down per tick below speed1.
      {-1, 50, 1, 2, 0, 0, 0, "0.0000", kUnchecked},
      {-1, 50, 1, 2, 0, 0, 0, "0.0000", kUnchecked},
      {-1, 5, 1, 1, 0, 0, 0, "0.0000", kUnchecked},
  };
  runGearRows(rig, rows);
  EXPECT_EQ(rig.state.gearLampFrame, 0);
  EXPECT_TRUE(rig.state.handleTextsStale);
}

TEST(DieselRailcar, AutomaticGearStaysWithinTheTable) {
  DriveRig rig("diesel_railcar.dat");
  rig.vehicle.engineRows[1].speed1 = 10;  // gear 1 asks for a lower gear below 10 km/h
  rig.state.speed = 5;
  rig.tick();
  EXPECT_EQ(rig.state.transmissionState, 1);
  rig.state.speed = 500;
  for (int k = 0; k < 3; ++k)
    rig.tick();
  EXPECT_EQ(rig.state.transmissionState, 3);
}

TEST(DieselRailcar, StallsWhenStartedInTheTopGearAndRestartsWithTheSwitch) {
  DriveRig rig("diesel_railcar.dat");
  rig.vehicle.gearType = GearType::kDriverSelected;  // the driver's lever
  rig.state.transmissionState = 3;                   // the top gear
  const std::vector<GearRow> rows = {
      // In neutral with the lever set the engine revs freely, 0.5 and the idle 3 per step.
      {5, 0, 1, 3, 0, 1, 1, "0.0000", 10.5L},
      {-1, 0, 8, 3, 0, 1, 9, "0.0000", kUnchecked},
      // Gear 3 engages and the engine stalls at once: power is cut.
      {-1, 0, 1, 3, 3, 0, 0, "0.0000", kUnchecked},
  };
  runGearRows(rig, rows);
  EXPECT_EQ(rig.state.engineState, 0);
  EXPECT_EQ(rig.state.activePowerNotch, 0);
  EXPECT_EQ(rig.sound.calls, (std::vector<std::string>{"stop 13", "rewind 13", "once 13"}));
  EXPECT_TRUE(stallMessageShown(rig.state));
  EXPECT_EQ(kStallMessage,
            "0エンストしました。変速レバーを変速段に入れてエンジンを再始動してください。");

  // The stopped engine gives no force, runs down by 3 per fast step, and the
  // transmission drops to neutral.
  const std::vector<GearRow> stopped = {
      {-1, 0, 1, 3, 0, 2, 1, "0.0000", kUnchecked},
      {-1, 0, 9, 3, 0, 0, 0, "0.0000", 0},
  };
  runGearRows(rig, stopped);

  // Lever to 1, handle to 0, start switch held: the start sound on the second tick,
  // running once the switch has been held for 5 s.
  rig.state.transmissionState = 1;
  rig.movePowerHandle(0);
  rig.sound.calls.clear();
  rig.state.f2KeyState = 1;
  for (int tick = 1; tick <= 51; ++tick) {
    SCOPED_TRACE("start tick " + std::to_string(tick));
    rig.tick();
    EXPECT_EQ(rig.state.engineState, tick < 2 ? 0 : tick < 51 ? -1 : 1);
  }
  EXPECT_EQ(rig.sound.calls, (std::vector<std::string>{"stop 12", "rewind 12", "once 12"}));
  EXPECT_FALSE(stallMessageShown(rig.state));
}

TEST(DieselRailcar, EngineSwitchStartsAndStopsOnlyWhenHeldFiveSeconds) {
  struct Case {
    const char* name;
    int startState;
    int key;        // 1 start, 2 stop
    int heldTicks;  // then released for one tick
    int endState;
    std::vector<std::string> sounds;
  };
  const Case cases[] = {
      // Held 4.9 s: the tick after the release sees 49 and the start fails.
      {"start released at 4.9 s",
       0,
       1,
       49,
       0,
       {"stop 12", "rewind 12", "once 12", "stop 13", "rewind 13", "once 13"}},
      {"start held 5 s", 0, 1, 51, 1, {"stop 12", "rewind 12", "once 12"}},
      {"stop released at 3 s", 1, 2, 30, 1, {}},
      // The stop sound at 4 s, the engine stopped at 5 s.
      {"stop held 5 s", 1, 2, 51, 0, {"stop 13", "rewind 13", "once 13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriveRig rig("diesel_railcar.dat");
    rig.state.engineState = c.startState;
    rig.state.f2KeyState = c.key;
    for (int tick = 0; tick < c.heldTicks; ++tick)
      rig.tick();
    rig.state.f2KeyState = 0;
    rig.tick();
    EXPECT_EQ(rig.state.engineState, c.endState);
    EXPECT_EQ(rig.state.engineSwitchTicks, 0);
    EXPECT_EQ(rig.sound.calls, c.sounds);
  }
  // The stop switch does nothing while the power handle is on.
  DriveRig rig("diesel_railcar.dat");
  rig.state.powerNotch = 1;
  rig.state.f2KeyState = 2;
  for (int tick = 0; tick < 60; ++tick)
    rig.tick();
  EXPECT_EQ(rig.state.engineState, 1);
}

TEST(DieselRailcar, FreeRevvingInNeutralStopsAt95) {
  DriveRig rig("diesel_railcar.dat");
  rig.vehicle.gearType = GearType::kDriverSelected;
  rig.state.transmissionState = 0;  // lever in neutral: no shift starts
  rig.state.engineRpm = 30;
  rig.state.activePowerNotch = 5;
  for (int step = 0; step < 129; ++step)
    rig.fastStep();
  EXPECT_EQ(rig.state.engineRpm, 94.5L);
  for (int step = 0; step < 10; ++step)
    rig.fastStep();
  EXPECT_EQ(rig.state.engineRpm, 95.0L);
  EXPECT_EQ(rig.state.engineTargetRpm, 100.0L);
}

TEST(DieselRailcar, DegenerateRowsGiveFiniteForcesAndRowsPastTheTableReadZero) {
  DriveRig rig("diesel_railcar.dat");
  rig.state.engagedGear = 1;
  rig.state.activePowerNotch = 5;
  rig.state.speed = 15;  // above "[PowerJerk]"
  // Equal speed points below speed2: the slope term contributes 0, the effort is
  // effort1, 3000 kgf at the full notch.
  rig.vehicle.engineRows[1].speed1 = 20;
  rig.vehicle.engineRows[1].speed2 = 20;
  rig.fastStep();
  EXPECT_EQ(rig.state.wheelForce.toString(), "29400.0000");
  // No notches: no force rather than a division by 0.
  rig.vehicle.powerNotchCount = 0;
  rig.fastStep();
  EXPECT_EQ(rig.state.wheelForce.raw(), 0);

  // Speed points at the ends of int: their span is taken without overflow. At 15 km/h
  // between speed2 = -2147483648 and speed3 = 30 the effort is 2400 x 15 / 2147483678 kgf.
  DriveRig wide("diesel_railcar.dat");
  wide.state.engagedGear = 1;
  wide.state.activePowerNotch = 5;
  wide.state.speed = 15;
  wide.vehicle.engineRows[1].speed1 = std::numeric_limits<int>::min();
  wide.vehicle.engineRows[1].speed2 = std::numeric_limits<int>::min();
  wide.vehicle.engineRows[1].speed3 = 30;
  wide.fastStep();
  EXPECT_EQ(wide.state.wheelForce.toString(), "0.0002");

  // A driver's lever beyond the table engages a gear with no row and no rate: no force,
  // the engine idling.
  DriveRig lever("diesel_railcar.dat");
  lever.vehicle.engineRows[5] = lever.vehicle.engineRows[1];  // left by an earlier table
  lever.state.engagedGear = 5;
  lever.state.activePowerNotch = 5;
  lever.state.engineRpm = 30;
  lever.fastStep();
  EXPECT_EQ(lever.state.wheelForce.raw(), 0);
  EXPECT_EQ(lever.state.engineTargetRpm, 0.0L);
}

}  // namespace
}  // namespace kestro
