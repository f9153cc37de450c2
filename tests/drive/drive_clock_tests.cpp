// The schedule of the two steps on the virtual clock, and what a drive shows after it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/drive_state_fields.h"
#include "drive/drive_session.h"
#include "drive/drive_trace.h"
#include "drive/virtual_clock.h"
#include "view/view_state_fields.h"

namespace kestro {
namespace {

using Step = DriveClock::Step;

// The defaulted comparison covers both step and ms, so one EXPECT_EQ can check a whole schedule,
// including its order.
struct Event {
  Step step;
  std::int64_t ms;
  bool operator==(const Event&) const = default;
};

// Runs the session to ms on a clock of its own, whose schedule begins at 0, and returns the steps
// in the order they were reported. The caller must already hold the session's lock. The observer
// writes to events by reference, so it must not be called after this function returns.
std::vector<Event> runAndRecord(DriveSession& session, const DriveLock& lock, std::int64_t ms) {
  std::vector<Event> events;
  VirtualClock clock(session);
  clock.setStepObserver([&](Step step, std::int64_t at) { events.push_back({step, at}); });
  clock.runUntil(lock, ms);
  return events;
}

TEST(DriveClock, TenSecondsRun303FastStepsAnd100TicksFastFirstOnTies) {
  DriveSession session;
  const DriveLock lock = session.lock();
  session.initialiseDrive(lock);
  const std::vector<Event> events = runAndRecord(session, lock, 10000);

  // Fast steps at 33 k ms and ticks at 100 k ms, merged in time order; where both fall due
  // at once (3300, 6600, 9900 ms) the fast step comes first.
  std::vector<Event> expected;
  // Walks every millisecond, with fast and tick holding the number of the next step due of each
  // kind. The order of the two ifs sets the tie rule: at 3300 ms, fast is 100 and tick is 33, so
  // Fast is pushed before Tick. The post-increment uses the current number for the time, then
  // moves on to the next.
  for (std::int64_t ms = 1, fast = 1, tick = 1; ms <= 10000; ++ms) {
    if (ms == fast * 33)
      expected.push_back({Step::Fast, fast++ * 33});
    if (ms == tick * 100)
      expected.push_back({Step::Tick, tick++ * 100});
  }
  // Checks the expected list itself before it is compared: 303 * 33 = 9999 still fits in 10000 ms,
  // which gives 303 fast steps plus 100 ticks.
  ASSERT_EQ(expected.size(), 403u);
  EXPECT_EQ(events, expected);

  int fastSteps = 0;
  for (const Event& e : events)
    fastSteps += e.step == Step::Fast;
  EXPECT_EQ(fastSteps, 303);
  EXPECT_EQ(session.state(lock).tickCount, 100);
  // The clock counts fast steps, not ticks, and starts from 0 here.
  EXPECT_EQ(session.state(lock).clockTicks, 303);
}

TEST(DriveClock, TheClockShownAfterTenSecondsIsTimecalcOfTheTicksRun) {
  DriveSession session;
  const DriveLock lock = session.lock();
  session.initialiseDrive(lock);
  // Thirty clock units make a second: 06:59:40 is 25180 s, or 755400 units.
  const int start = (6 * 3600 + 59 * 60 + 40) * 30;
  session.state(lock).clockTicks = start;
  runAndRecord(session, lock, 10000);
  EXPECT_EQ(session.state(lock).clockTicks, start + 303);
  EXPECT_EQ(session.view(lock).clockText, timecalc(start + 303));
  EXPECT_EQ(session.view(lock).clockText, "06:59:50");  // 303 fast steps are 10.1 s
}

std::string traceOfADrive() {
  DriveSession session;
  const DriveLock lock = session.lock();
  session.initialiseDrive(lock);
  // 36 km/h is 1000 cm/s, so a thirtieth of a second covers about 33.333 cm.
  session.state(lock).speed = 36;
  session.state(lock).stopTargetPos = 20000;
  const auto fields = selectTraceFields("");
  std::string trace = traceHeader(*fields) + "\n";
  VirtualClock clock(session);
  clock.setStepObserver([&](Step step, std::int64_t ms) {
    if (step == Step::Tick)
      trace += traceRow(ms, session.state(lock), session.view(lock), *fields) + "\n";
  });
  clock.runUntil(lock, 10000);
  // The tolerance is tight enough to tell a step of 33.333 from an exact 100/3, which would end
  // about 0.1 cm further on.
  EXPECT_NEAR(static_cast<double>(session.state(lock).position), 303 * 33.333, 1e-6);
  return trace;
}

TEST(DriveClock, TheSameInputsGiveTheSameTraceTwice) {
  const std::string first = traceOfADrive();
  EXPECT_EQ(first, traceOfADrive());
  // One header line and one row for each of the 100 ticks.
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 101);
}

TEST(DriveTrace, FieldsFormatAsTheTraceShowsThem) {
  DriveState state;
  state.speed = 12.5;
  state.wheelForce = Fixed4::fromRaw(-12345);
  state.doorsOpen = true;
  ViewState view;
  view.clockText = "a,\"b\"";
  const auto fields = selectTraceFields("speed,wheelForce,doorsOpen,clockText");
  ASSERT_TRUE(fields);
  EXPECT_EQ(traceHeader(*fields), "ms,speed,wheelForce,doorsOpen,clockText");
  // A text holding a comma or a quote is wrapped in quotes and its inner quotes are doubled, so it
  // stays one cell.
  EXPECT_EQ(traceRow(100, state, view, *fields), "100,12.500000,-1.2345,1,\"a,\"\"b\"\"\"");

  std::string unknown;
  // One unknown name fails the whole selection, although speed is valid, and that name is handed
  // back.
  EXPECT_FALSE(selectTraceFields("speed,warp", &unknown));
  EXPECT_EQ(unknown, "warp");
}

// The trace offers the state's field table, then the view record's: every field once,
// under its own name, in the tables' order, each selectable alone with the value the
// whole row shows.
TEST(DriveTrace, OffersEveryFieldOfTheStateOnceUnderItsName) {
  DriveSession session;
  const DriveLock lock = session.lock();
  session.initialiseDrive(lock);
  session.state(lock).speed = 36;
  session.view(lock).infoText = "a,b";
  const auto all = selectTraceFields("");
  ASSERT_TRUE(all);
  // The names of both tables, in order.
  std::vector<std::string_view> tableNames;
  for (const auto& f : driveStateFields()) {
    EXPECT_EQ(f.kind, FieldKind::Value) << f.name;
    tableNames.push_back(f.name);
  }
  for (const auto& f : viewStateFields()) {
    EXPECT_EQ(f.kind, FieldKind::Value) << f.name;
    tableNames.push_back(f.name);
  }
  std::string header = "ms";
  std::set<std::string_view> names;
  for (std::string_view name : tableNames) {
    header += "," + std::string(name);
    // The set spans both tables, so a view field that repeats a state field's name fails as well.
    EXPECT_TRUE(names.insert(name).second) << name << " twice";
  }
  EXPECT_EQ(traceHeader(*all), header);

  const std::string row = traceRow(0, session.state(lock), session.view(lock), *all);
  EXPECT_NE(row.find("\"a,b\""), std::string::npos);
  std::string joined = "0";
  for (std::string_view name : tableNames) {
    const auto one = selectTraceFields(name);
    ASSERT_TRUE(one) << name;
    ASSERT_EQ(one->size(), 1u);
    const std::string cell = traceRow(0, session.state(lock), session.view(lock), *one);
    // A one-field row reads "0,value"; dropping the single digit of ms 0 keeps the comma that
    // joins the cells. A longer ms would need a longer cut.
    joined += cell.substr(1);  // without its "0"
  }
  EXPECT_EQ(joined, row);
}

}  // namespace
}  // namespace kestro
