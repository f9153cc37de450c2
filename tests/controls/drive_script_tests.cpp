// Key scripts: what a line says and when its event takes effect between the steps.
#include <gtest/gtest.h>

#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include "drive/drive_script.h"
#include "drive/virtual_clock.h"
#include "handle_rig.h"

namespace kestro {
namespace {

// Feeds script text to the reader and checks the events it returns, the line number that an error
// carries, and the moment at which a player applies each event. Most tests stop at the parsed
// events; the last one joins a ScriptPlayer, a VirtualClock and a rig's session, and records the
// handles after each step. Times in a script are milliseconds and may not go backwards.
std::vector<ScriptEvent> read(const std::string& text) {
  std::istringstream in(text);
  return readDriveScript(in);
}

TEST(DriveScript, PressesReleasesCommentsAndBlankLines) {
  const std::vector<ScriptEvent> events = read(
      "# a drive\n\n   \n0 z\n  250   release   Shift+F2  \n250 space\n\t# later\n900 Enter\n");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].ms, 0);
  EXPECT_EQ(events[0].key.character, 'z');
  EXPECT_FALSE(events[0].release);
  EXPECT_EQ(events[0].line, 4);
  EXPECT_EQ(events[1].ms, 250);
  EXPECT_TRUE(events[1].release);
  EXPECT_EQ(events[1].key.named, NamedKey::F2);
  EXPECT_TRUE(events[1].key.shift);
  EXPECT_EQ(events[2].key.character, ' ');
  EXPECT_EQ(events[3].key.named, NamedKey::Enter);
  EXPECT_EQ(events[3].line, 8);
}

// The driver's actions beside the keys, as a recorded drive writes them.
TEST(DriveScript, SwitchesPausesAndStationJumps) {
  const std::vector<ScriptEvent> events = read(
      "0/0 set atsBeginnerMode 1\n500/16 pause\n500/16 pause\n700/22 set calloutsOff 0\n"
      "900 jump 2\n");
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].input, ScriptEvent::Input::kSwitch);
  EXPECT_EQ(events[0].driveSwitch, DriveSwitch::kAtsBeginnerMode);
  EXPECT_EQ(events[0].value, 1);
  EXPECT_EQ(events[1].input, ScriptEvent::Input::kPause);
  // The number after the slash is kept as stepsBefore; a line with a bare time, like the jump at
  // 900, leaves it unset.
  EXPECT_EQ(events[2].stepsBefore, 16);
  EXPECT_EQ(events[3].driveSwitch, DriveSwitch::kCalloutsOff);
  EXPECT_EQ(events[3].value, 0);
  EXPECT_EQ(events[4].input, ScriptEvent::Input::kJump);
  EXPECT_EQ(events[4].value, 2);
  EXPECT_FALSE(events[4].stepsBefore);
}

TEST(DriveScript, TheExternalControllersOfARecordedDrive) {
  const std::vector<ScriptEvent> events = read(
      "10/1 serial TSP01\\r\\x00\\\\\n20/2 pad axis 1 -5551\n20/2 pad unplug\n"
      "30/3 controller 4\n");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].input, ScriptEvent::Input::kSerial);
  // The length is given because the bytes contain a zero, at which a plain C string would end:
  // five letters, \r, the zero and one backslash make 8.
  EXPECT_EQ(events[0].bytes, std::string("TSP01\r\0\\", 8));
  EXPECT_EQ(events[1].input, ScriptEvent::Input::kPad);
  EXPECT_EQ(events[1].pad.kind, PadEvent::Kind::Axis);
  EXPECT_EQ(events[1].pad.index, 1);
  EXPECT_EQ(events[1].pad.value, -5551);
  // The pad event carries the time of its script line as well.
  EXPECT_EQ(events[1].pad.ms, 20);
  EXPECT_EQ(events[2].pad.kind, PadEvent::Kind::Unplug);
  EXPECT_EQ(events[3].input, ScriptEvent::Input::kController);
  EXPECT_EQ(events[3].controllerType, 4);
  EXPECT_EQ(events[3].stepsBefore, 3);
  // Every byte written as one word reads back the same.
  std::string all;
  // The counter is an int because an eight-bit one could never reach 256 and the loop would not
  // end.
  for (int byte = 0; byte < 256; ++byte)
    all.push_back(static_cast<char>(byte));
  const std::string text = serialText(all);
  // Words in a script are split at spaces, so a space among the bytes has to be written as an
  // escape.
  EXPECT_EQ(text.find(' '), std::string::npos);
  EXPECT_EQ(serialTextBytes(text, 1), all);
}

TEST(DriveScript, FaultsNameTheirLine) {
  for (const auto& [text, line] : std::vector<std::pair<std::string, int>>{
           {"10 z\n-5 z\n", 2},
           {"10 z\n\n1e3 z\n", 3},
           {"10 z y\n", 1},
           {"10\n", 1},
           {"20 z\n10 z\n", 2},
           {"10 set calloutsOff\n", 1},
           {"10 set tunnel 1\n", 1},
           {"10 z\n10 set atsBeginnerMode 2\n", 2},
           {"10 jump\n", 1},
           {"10 jump next\n", 1},
           {"10 pause now\n", 1},
           {"10 serial TSP01\\q\n", 1},
           {"10 serial TS P01\n", 1},
           {"10 z\n20 pad axis 6 0\n", 2},
           {"10 pad button 1\n", 1},
           {"10 controller 5\n", 1},
           {"10 controller\n", 1},
       }) {
    try {
      read(text);
      // Reached only when the text was accepted, which fails the case.
      ADD_FAILURE() << text;
    } catch (const DriveScriptError& error) {
      EXPECT_EQ(error.line(), line) << text;
      // rfind with position 0 can match only at the very start, so this checks that the message
      // begins with the line number.
      EXPECT_EQ(std::string(error.what()).rfind("script line " + std::to_string(line) + ": ", 0),
                0u)
          << error.what();
    }
  }
}

// The fast steps run at 33, 66, 99 ms and the tick at 100 ms.
TEST(DriveScript, AnEventTakesEffectBeforeTheFirstStepAtOrAfterItsTime) {
  test::HandleRig rig(test::twoHandles());
  const DriveLock& lock = rig.lock();
  VirtualClock clock(rig.session());
  // (step time, power handle, power command in effect) after each step
  std::vector<std::tuple<std::int64_t, int, int>> seen;
  // The observer is set before the player runs, so the first step is recorded too.
  clock.setStepObserver([&](DriveClock::Step, std::int64_t ms) {
    seen.emplace_back(ms, rig.state().powerNotch, rig.state().activePowerNotch);
  });
  // The key at 33 is applied before the step at 33, the key at 34 waits for the step at 66, and
  // the key at 100 comes before the tick at 100. That tick shows handle 3 with command 2 still in
  // effect.
  ScriptPlayer player(rig.session(), clock, read("33 z\n34 z\n100 z\n150 a\n"));
  player.runUntil(lock, 100);
  // The fast step at 33 ms counts the first move at once; the tick makes no command.
  EXPECT_EQ(seen, (std::vector<std::tuple<std::int64_t, int, int>>{
                      {33, 1, 1}, {66, 2, 2}, {99, 2, 2}, {100, 3, 2}}));
  EXPECT_EQ(rig.state().powerNotch, 3) << "the event at 150 ms is not due yet";
  // The clock goes on from 100 ms, so only the event at 150 is left, and it lowers power from 3 to
  // 2.
  player.runUntil(lock, 200);
  EXPECT_EQ(rig.state().powerNotch, 2);
}

}  // namespace
}  // namespace kestro
