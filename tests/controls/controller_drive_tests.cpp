// kestro-tool drive with a game controller's pad script and the serial controller's
// script: both read by the drive's own input paths and traced like keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/joystick_input.h"
#include "scratch_dir.h"
#include "tool_drive.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// Runs the drive tool through its command line with a pad or serial script and checks the trace it
// writes. The fixture fills a scratch directory with settings, line and vehicle, drive() runs the
// tool there, trace() opens the result and at() picks the row of a moment. Lever positions are
// named by the value left after the dead zone, while a pad script carries raw readings, so rawFor
// searches the whole 16-bit range upward for the first raw reading that gives the value, and
// returns 0 if none does.
int rawFor(int value) {
  for (int raw = -32768; raw <= 32767; ++raw) {
    if (deadZoneAxis(raw) == value)
      return raw;
  }
  return 0;
}

class ControllerDrive : public testing::Test {
 protected:
  ControllerDrive() {
    test::copySettingsFixtures(dir_.path());
    const fs::path fixtures(KESTRO_FIXTURE_DIR);
    for (const char* file : {"straight_line.dat", "one_handle_train.dat"})
      fs::copy_file(fixtures / "controls" / file, dir_.path() / file);
    // copy_file reports an error when its target exists, so overwriting is allowed in case the
    // settings fixtures already brought a mascon.dat.
    fs::copy_file(fixtures / "controllers" / "mascon.dat", dir_.path() / "mascon.dat",
                  fs::copy_options::overwrite_existing);
  }

  // A drive of the one-handle train (8 brake positions, 4 notches) with these options.
  test::ToolRun drive(std::vector<std::string> options, const std::string& trace = "trace.csv") {
    // The fields named here become the trace columns that the tests look up by name, so a test
    // that reads another column needs it added to this list. The trace name is a parameter so that
    // one test can keep two runs side by side.
    std::vector<std::string> args{"--base",
                                  dir_.path().string(),
                                  "--vehicle",
                                  (dir_.path() / "one_handle_train.dat").string(),
                                  "--line",
                                  "straight_line.dat",
                                  "--seconds",
                                  "5",
                                  "--trace",
                                  (dir_.path() / trace).string(),
                                  "--fields",
                                  "powerNotch,brakeNotch,controllerHornHeld,"
                                  "controllerType,serialMessage"};
    args.insert(args.end(), options.begin(), options.end());
    return test::runToolDrive(args);
  }

  test::Trace trace(const std::string& name = "trace.csv") const {
    return test::Trace(dir_.path() / name);
  }
  std::string write(const std::string& name, const std::string& text) {
    return dir_.write(name, text).string();
  }

  test::ScratchDir dir_{"controller_drive"};
};

// Row of the tick at ms.
std::size_t at(long ms) {
  // Rows are 100 ms apart and the first one is the tick at 100 ms: 100 gives row 0 and 1500 gives
  // row 14. A time below 100 has no row and must not be passed, since the index would wrap round.
  return static_cast<std::size_t>(ms / 100 - 1);
}

TEST_F(ControllerDrive, ASwitchLeverPulledOutAndPluggedBackIn) {
  // The values stand for B1 (-5551), B8 (-31421) and P1 (6488). The axis event at 1600 falls while
  // the pad is unplugged; it would mean neutral, yet the checks below expect no handle to move for
  // it, even after the plug at 2500.
  const std::string script = "500 axis 1 " + std::to_string(rawFor(-5551)) +
                             "\n"
                             "1000 axis 1 " +
                             std::to_string(rawFor(-31421)) +
                             "\n"
                             "1500 unplug\n"
                             "1600 axis 1 0\n"
                             "2500 plug\n"
                             "# one change: the lever and the horn, seen by one poll\n"
                             "3000 axis 1 " +
                             std::to_string(rawFor(6488)) +
                             "\n"
                             "3000 button 1 down\n"
                             "3500 button 1 up\n";
  const test::ToolRun run =
      drive({"--controller", "switch", "--pad-script", write("pad.txt", script)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const test::Trace t = trace();
  // Before the first event the train stands with its brake at the last position, -8.
  EXPECT_EQ(t.integer(at(400), "brakeNotch"), -8);
  EXPECT_EQ(t.integer(at(400), "controllerType"), 1);
  EXPECT_EQ(t.integer(at(500), "brakeNotch"), -1);
  EXPECT_EQ(t.integer(at(1000), "brakeNotch"), -8);
  for (const long ms : {1500L, 2000L, 2500L, 2900L})
    EXPECT_EQ(t.integer(at(ms), "brakeNotch"), -8) << ms << ": the lever left at B8 holds";
  EXPECT_EQ(t.integer(at(3000), "brakeNotch"), 0);
  EXPECT_EQ(t.integer(at(3000), "powerNotch"), 1);
  EXPECT_TRUE(t.flag(at(3000), "controllerHornHeld"));
  EXPECT_FALSE(t.flag(at(3500), "controllerHornHeld"));
}

TEST_F(ControllerDrive, SerialMessagesInBurstsAndHalves) {
  // A doubled backslash puts an escape into the script's text, while a plain \n ends the script
  // line. The message TSP02 is split between 1000 and 1100 ms, and the 600 letters at 1500 come
  // without a closing \r until 2000.
  const std::string script =
      "500 TSB05\\r\n"
      "1000 TSP0\n"
      "1100 2\\rTSN00\\rTSP01\\r\n"
      "1500 \\r\\n" +
      std::string(600, 'x') +
      "\n"
      "2000 \\rTSB03\\r\\n\n";
  const std::string serial = write("serial.txt", script);
  const test::ToolRun run = drive({"--serial-script", serial});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const test::Trace t = trace();
  EXPECT_EQ(t.integer(at(500), "brakeNotch"), -5);
  EXPECT_EQ(t.integer(at(1000), "brakeNotch"), -5) << "half a message waits";
  // Three messages end within this one burst, TSP02, TSN00 and TSP01, and the row shows the state
  // after the last.
  EXPECT_EQ(t.integer(at(1100), "powerNotch"), 1);
  EXPECT_EQ(t.integer(at(1100), "brakeNotch"), 0);
  EXPECT_EQ(t.text(at(1100), "serialMessage"), "TSP01");
  EXPECT_EQ(t.integer(at(1500), "powerNotch"), 1) << "a flood moves nothing";
  EXPECT_EQ(t.integer(at(2000), "brakeNotch"), -3);

  // The same scripts give the same trace.
  ASSERT_EQ(drive({"--serial-script", serial}, "again.csv").exitCode, 0);
  EXPECT_EQ(test::readLines(dir_.path() / "trace.csv"), test::readLines(dir_.path() / "again.csv"));
}

TEST_F(ControllerDrive, ScriptsThatCannotBeRead) {
  struct Case {
    std::vector<std::string> options;
    int exitCode;
    const char* message;
  };
  const std::string pad = write("bad_pad.txt", "100 axis 1 0\n200 axis 9 5\n");
  const std::string serial = write("bad_serial.txt", "100 TSP01\\x\n");
  const std::string good = write("good_pad.txt", "100 hat 1\n");
  // Options that do not fit together end with code 2, and a script that fails to parse ends with
  // code 1. The good pad script is refused only because no game controller was chosen with it.
  const Case cases[] = {
      {{"--controller", "joystick"}, 2, "--controller is keyboard"},
      {{"--pad-script", good}, 2, "needs a game controller"},
      {{"--controller", "ohc", "--pad-script", pad}, 1, "line 2: an axis 0..5"},
      {{"--serial-script", serial}, 1, "line 1: an escape"},
  };
  for (const Case& c : cases) {
    const test::ToolRun run = drive(c.options);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace kestro
