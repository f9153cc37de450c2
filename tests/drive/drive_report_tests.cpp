// The drive report from states as the ticks leave them: what counts as a stop, a pass,
// an overspeed and a protection event, and where and when each is placed.
#include <gtest/gtest.h>

#include "drive/drive_report.h"

namespace kestro {
namespace {

// Two stops 1 km apart with a 1.5 m window and a 40 km/h limit between video frames
// 100 and 200, for a vehicle of 100 km/h.
LineData twoStops() {
  LineData line;
  for (const auto& [name, cm] : {std::pair{"A", 10000}, {"B", 110000}, {"C", 210000}}) {
    StationData s;
    s.name = name;
    s.stopTolerance = 150;
    s.stopPointDistance = cm;
    s.frontMarkDistance = cm - 150;
    s.rearMarkDistance = cm + 150;
    s.departTime = 756000 + static_cast<int>(line.stations.size()) * 3000;
    line.stations.push_back(s);
  }
  SpeedLimitRow limit;
  limit.limitSpeed = 40;
  limit.fromPos = 100;
  limit.toPos = 200;
  line.speedLimits.push_back(limit);
  return line;
}

struct Tick {
  long double speed;
  long double position;  // cm
  int videoFrame = 0;
  bool doorsOpen = false;
  bool serviceBrake = false;
};

DriveReport drive(const std::vector<Tick>& ticks) {
  static const LineData line = twoStops();
  VehicleParams vehicle;
  vehicle.maxSpeed = 100;
  DriveReportBuilder builder(line, &vehicle);
  std::int64_t ms = 0;
  DriveState s;
  s.clockTicks = 755000;
  for (const Tick& t : ticks) {
    ms += 100;
    s.clockTicks += 3;
    s.speed = t.speed;
    s.position = t.position;
    s.videoFrame = t.videoFrame;
    s.doorsOpen = t.doorsOpen;
    s.safetyServiceBrake = t.serviceBrake;
    builder.afterTick(ms, s);
  }
  return builder.report();
}

TEST(DriveReport, StopsPassesAndDeparturesAtTheirStations) {
  const DriveReport r = drive({
      {0, 10000, 0, true},   // standing at A with the doors open: the drive begins there
      {10, 10100},           // moves off: A's departure, 755006
      {30, 60000},           //
      {0, 109000},           // rests 10 m short of B: 755012
      {2, 109500},           // creeps on
      {0, 110050, 0, true},  // rests 0.5 m beyond the mark, doors open: 755018
      {20, 110100},          // moves off: B's departure, 755021
      {40, 180000},          //
      {40, 215000},          // runs through C
  });
  ASSERT_EQ(r.stations.size(), 3u);
  EXPECT_EQ(r.stations[0].name, "A");
  EXPECT_FALSE(r.stations[0].arrivalTicks);
  EXPECT_EQ(r.stations[0].departureTicks, 755006);
  const DriveReport::Station& b = r.stations[1];
  EXPECT_EQ(b.arrivalTicks, 755012);
  EXPECT_EQ(b.rests, 2);
  EXPECT_DOUBLE_EQ(static_cast<double>(b.stopErrorM), -0.5);
  EXPECT_TRUE(b.inWindow);
  EXPECT_TRUE(b.doorsOpened);
  EXPECT_EQ(b.departureTicks, 755021);
  EXPECT_TRUE(r.stations[2].passed);
  EXPECT_EQ(r.stations[2].note, "passed without stopping");
}

TEST(DriveReport, OverspeedsAndProtectionEventsAreEachCountedOnceWithTheirPlace) {
  const DriveReport r = drive({
      {0, 10000},
      {45, 20000, 90},                 // 45 km/h before the limit: no overspeed
      {45, 30000, 120},                // in the 40 km/h limit: begins at 300 m
      {48, 31000, 130},                //
      {39, 32000, 150},                // below it again
      {101, 50000, 300, false, true},  // above the vehicle's 100 km/h; the protection brakes
      {90, 51000, 310, false, true},   // the same demand: no new event
  });
  ASSERT_EQ(r.overspeeds.size(), 2u);
  EXPECT_EQ(r.overspeeds[0].limit, 40);
  EXPECT_FALSE(r.overspeeds[0].vehicleLimit);
  EXPECT_DOUBLE_EQ(static_cast<double>(r.overspeeds[0].placeM), 300);
  EXPECT_DOUBLE_EQ(static_cast<double>(r.overspeeds[0].topSpeed), 48);
  EXPECT_EQ(r.overspeeds[0].ms, 300);
  EXPECT_EQ(r.overspeeds[0].lastMs, 400);
  EXPECT_TRUE(r.overspeeds[1].vehicleLimit);
  ASSERT_EQ(r.protections.size(), 1u);
  EXPECT_EQ(r.protections[0].kind, "protection-service-brake");
  EXPECT_EQ(r.protections[0].ms, 600);
  EXPECT_DOUBLE_EQ(static_cast<double>(r.protections[0].placeM), 500);
  // Two overspeeds, one protection event, and A left before its time.
  EXPECT_EQ(r.score, 100 - 2 * 5 - 10 - 5);
}

}  // namespace
}  // namespace kestro
