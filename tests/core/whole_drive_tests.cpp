// Whole drives of the fixture vehicles on the fixture line, every rule of both steps
// running on the virtual clock, the driver's keys going through the handle model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drive/drive_trace.h"
#include "drive/virtual_clock.h"
#include "fixture_drive.h"

namespace kestro {
namespace {

// A fixture drive traced tick by tick.
class WholeDrive : public test::FixtureDrive {
 public:
  using FixtureDrive::FixtureDrive;

  // The trace row of every tick up to wallMs, all fields.
  std::vector<std::string> traceUntil(std::int64_t wallMs) {
    const std::vector<const TraceField*> fields = *selectTraceFields("");
    std::vector<std::string> rows;
    VirtualClock clock(session());
    clock.setStepObserver([&](DriveClock::Step step, std::int64_t ms) {
      if (step == DriveClock::Step::Tick)
        rows.push_back(traceRow(ms, state(), session().view(lock()), fields));
    });
    clock.runUntil(lock(), wallMs);
    return rows;
  }
};

// Brake released and full power by the one-handle keys ('5' all off, 'z' one notch up).
std::vector<std::string> fullPowerTrace(const std::string& vehicleFile, int notches) {
  WholeDrive drive(vehicleFile);
  drive.press("5");
  for (int n = 0; n < notches; ++n)
    drive.press("z");
  return drive.traceUntil(20000);
}

TEST(WholeDrive, SameInputsGiveTheSameTraceBitForBit) {
  for (const auto& [vehicle, notches] :
       {std::pair{"notch_train.dat", 4}, std::pair{"current_train.dat", 4},
        std::pair{"diesel_railcar.dat", 5}}) {
    SCOPED_TRACE(vehicle);
    const std::vector<std::string> first = fullPowerTrace(vehicle, notches);
    const std::vector<std::string> second = fullPowerTrace(vehicle, notches);
    ASSERT_EQ(first.size(), 200U);
    EXPECT_EQ(first, second);
  }
}

TEST(WholeDrive, FullPowerTakesEffectAndTheLineVoltageComesUp) {
  WholeDrive drive("notch_train.dat");
  drive.press("5");
  for (int n = 0; n < 4; ++n)
    drive.press("z");
  drive.traceUntil(1000);
  const DriveState& s = drive.session().state(drive.lock());
  EXPECT_EQ(s.powerNotch, 4);
  EXPECT_EQ(s.activePowerNotch, 4);
  EXPECT_EQ(s.lineVoltage.toString(), "1500.0000");
}

// The road traffic lights run in the tick, with their texts: a light 30 m ahead of the
// first station, its approach point 50 m behind, seen from the train standing there.
// Phase 1 (5 ticks) lets the road pass; phase 2 (5 ticks, flag 1) does not; the phases of
// no length after it hand over to phase 1 in the tick phase 2 runs out.
TEST(WholeDrive, ARoadTrafficLightAheadRunsItsPhasesAndShowsItsTexts) {
  WholeDrive drive("notch_train.dat", [](LineData& line) {
    const std::int64_t start = line.stations.at(0).stopPointDistance;
    TrafficSignalRow light;
    light.toPos = 1000000;
    light.phaseTicks = {5, 5, 0, 0, 0, 0};
    light.phaseFlag = {0, 1, 0, 0, 0, 0};
    light.approachPos = 1;
    light.approachEndPos = 1000000;
    light.approachPattern = 2;
    light.approachPattern2 = 3;
    light.approachDistance = start - 5000;
    light.lightDistance = start + 3000;
    line.trafficSignals = {light};
  });
  struct Tick {
    int phase;
    int approachShown;
    std::string distanceText;
    std::string notice;
    bool operator==(const Tick&) const = default;
  };
  std::vector<Tick> ticks;
  VirtualClock clock(drive.session());
  clock.setStepObserver([&](DriveClock::Step step, std::int64_t) {
    if (step != DriveClock::Step::Tick)
      return;
    const DriveState& s = drive.state();
    const ViewState& view = drive.session().view(drive.lock());
    ticks.push_back(
        {s.trafficLightStates.at(0).phase, s.approachShown, view.trafficText1, view.trafficText2});
  });
  clock.runUntil(drive.lock(), 1100);
  const Tick passing{1, 2, "次の信号まで 30m", "信号が変わりました"};
  const Tick stopped{2, 3, "", "信号が変わりました"};
  const std::vector<Tick> expected{passing, passing, passing, passing, stopped, stopped,
                                   stopped, stopped, stopped, passing, passing};
  ASSERT_EQ(ticks.size(), expected.size());
  for (std::size_t n = 0; n < ticks.size(); ++n) {
    EXPECT_EQ(ticks[n], expected[n])
        << "tick " << n + 1 << ": phase " << ticks[n].phase << ", " << ticks[n].approachShown
        << ", \"" << ticks[n].distanceText << "\", \"" << ticks[n].notice << "\"";
  }
}

}  // namespace
}  // namespace kestro
