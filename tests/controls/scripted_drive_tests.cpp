// kestro-tool drive --script on a fixture train and line: the keys take effect at their
// times and the trace shows the handles, the commands in effect and the train's answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "scratch_dir.h"
#include "tool_drive.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// One trace row by field name.
using TraceRow = std::map<std::string, std::string>;

// Runs the drive tool on a scripted set of key presses and checks the trace it writes. Each test
// gets a fresh fixture object, whose constructor fills the scratch directory with the settings,
// line and train. drive() then writes the script there and runs the tool, and traceRows() reads
// the resulting CSV back, so it has to come after drive().
class ScriptedDrive : public testing::Test {
 protected:
  ScriptedDrive() {
    test::copySettingsFixtures(dir_.path());
    const fs::path fixtures(KESTRO_FIXTURE_DIR);
    for (const char* file : {"straight_line.dat", "one_handle_train.dat"})
      fs::copy_file(fixtures / "controls" / file, dir_.path() / file);
  }

  test::ToolRun drive(const std::string& script, const std::string& seconds) {
    const fs::path scriptFile = dir_.write("keys.txt", script);
    return test::runToolDrive(
        {"--base", dir_.path().string(), "--vehicle",
         (dir_.path() / "one_handle_train.dat").string(), "--line", "straight_line.dat",
         "--seconds", seconds, "--script", scriptFile.string(), "--trace", trace().string(),
         "--fields",
         "speed,reverser,powerNotch,brakeNotch,holdBrake,activePowerNotch,activeBrakeNotch,"
         "powerText,brakeText,reverserText"});
  }

  fs::path trace() const { return dir_.path() / "trace.csv"; }

  // Rows by their ms.
  std::map<long, TraceRow> traceRows() const {
    // A trace that cannot be opened gives an empty map rather than an error, so callers check the
    // exit code first.
    std::ifstream in(trace());
    std::string header;
    std::getline(in, header);
    const std::vector<std::string> names = test::splitCsv(header);
    std::map<long, TraceRow> rows;
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> values = test::splitCsv(line);
      TraceRow row;
      // Stops at the shorter of header and line; a field cut off a short line is absent from the
      // row, not empty.
      for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        row[names[i]] = values[i];
      // The first column is the key. Two lines with the same ms would leave one row, so the map's
      // size counts distinct times.
      rows[std::stol(values.at(0))] = row;
    }
    return rows;
  }

  test::ScratchDir dir_{"scripted_drive"};
};

// Script lines for one key pressed repeatedly: keys(500, 100, "z", 3) gives "500 z", "600 z" and
// "700 z". A count of 0 gives an empty string.
std::string keys(long from, long every, const std::string& key, int count) {
  std::string lines;
  for (int i = 0; i < count; ++i)
    lines += std::to_string(from + i * every) + " " + key + "\n";
  return lines;
}

// Release the brake through its service steps and the hold position, notch up to P4,
// coast, brake with B7 and stand.
TEST_F(ScriptedDrive, ReleaseNotchUpCoastAndBrakeToAStop) {
  // The nine "z" from 500 ms reach B7 at 500, B1 at 1100, hold at 1200 and release at 1300. P4
  // comes at 2300, power off at 12300, hold at 17000 and B7 at 17700.
  const std::string script = "# release the brake: B7 .. B1, hold, release\n" +
                             keys(500, 100, "z", 9) + "\n# notch up to P4\n" +
                             keys(2000, 100, "z", 4) + "# coast\n" + keys(12000, 100, "a", 4) +
                             "# brake: hold, then B1 .. B7\n" + keys(17000, 100, "a", 8);
  const test::ToolRun run = drive(script, "45");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::map<long, TraceRow> rows = traceRows();
  // 45 s at one row per 100 ms. This is checked before any rows[...], because operator[] inserts
  // an empty row for a time that is not there.
  ASSERT_EQ(rows.size(), 450u);

  // The first press takes effect before the tick at its time.
  EXPECT_EQ(rows[400]["brakeNotch"], "-8");
  EXPECT_EQ(rows[400]["brakeText"], "非常");
  EXPECT_EQ(rows[500]["brakeNotch"], "-7");
  EXPECT_EQ(rows[500]["brakeText"], "B7");
  EXPECT_EQ(rows[1100]["brakeText"], "B1");
  EXPECT_EQ(rows[1200]["holdBrake"], "1");
  EXPECT_EQ(rows[1200]["brakeText"], "抑速");
  EXPECT_EQ(rows[1300]["holdBrake"], "0");
  EXPECT_EQ(rows[1300]["brakeNotch"], "0");
  EXPECT_EQ(rows[1300]["brakeText"], "ブレーキ緩め");
  // The active notches follow the handle with a delay, so they are read some rows after the key:
  // here 600 ms, for P4 200 ms.
  EXPECT_EQ(rows[1900]["activeBrakeNotch"], "0");
  EXPECT_EQ(rows[1900]["speed"], "0.000000") << "no traction yet";

  EXPECT_EQ(rows[2300]["powerNotch"], "4");
  EXPECT_EQ(rows[2300]["powerText"], "P4");
  EXPECT_EQ(rows[2500]["activePowerNotch"], "4");
  EXPECT_EQ(rows[12300]["powerNotch"], "0");
  EXPECT_EQ(rows[12300]["powerText"], "切");
  EXPECT_EQ(rows[12500]["activePowerNotch"], "0");
  EXPECT_EQ(rows[17000]["holdBrake"], "1");
  EXPECT_EQ(rows[17700]["brakeNotch"], "-7");
  EXPECT_EQ(rows[17700]["brakeText"], "B7");
  EXPECT_EQ(rows[17900]["activeBrakeNotch"], "-7");
  for (const auto& [ms, row] : rows)
    EXPECT_EQ(row.at("reverserText"), "前進") << ms;

  // The speed rises under power, does not rise while coasting, falls under the brake and
  // ends at a standstill that lasts.
  const auto speed = [&rows](long ms) { return std::stold(rows[ms]["speed"]); };
  EXPECT_GT(speed(3000), 0);
  EXPECT_GT(speed(12000), speed(3000));
  // Compares from 12500, where the power notch in effect is already 0, to the last row before the
  // brake key. Equal speeds pass.
  EXPECT_LE(speed(16900), speed(12500));
  EXPECT_LT(speed(19000), speed(17000));
  // 0 means "not found"; it cannot be a real result because the search starts at 17000.
  long stoppedAt = 0;
  for (long ms = 17000; ms <= 45000 && stoppedAt == 0; ms += 100) {
    if (speed(ms) == 0)
      stoppedAt = ms;
  }
  // Has to be fatal: with 0 the loop below would start at the beginning and test the moving train
  // too.
  ASSERT_GT(stoppedAt, 0) << "the train stops";
  for (long ms = stoppedAt; ms <= 45000; ms += 100)
    EXPECT_EQ(rows[ms]["speed"], "0.000000") << ms;
}

TEST_F(ScriptedDrive, AKeyReleaseAndNamedKeysTakeEffect) {
  // The reverser is checked up to 300 ms; the F2 lines are covered by the exit code alone.
  const test::ToolRun run = drive("100 b\n300 f\n300 n\n1000 Shift+F2\n1500 release F2\n", "2");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::map<long, TraceRow> rows = traceRows();
  EXPECT_EQ(rows[100]["reverser"], "-1");
  EXPECT_EQ(rows[100]["reverserText"], "後進");
  EXPECT_EQ(rows[300]["reverser"], "0") << "two events at one time in their order";
  EXPECT_EQ(rows[300]["reverserText"], "中立");
}

struct BadScript {
  const char* script;
  const char* message;
};

TEST_F(ScriptedDrive, ABadScriptLineIsRefusedWithItsNumber) {
  for (const BadScript& c : {
           BadScript{"# keys\n100 z\n\n200 zz\n", "script line 4: unknown key \"zz\""},
           BadScript{"100 z\n300 z\n200 a\n",
                     "script line 3: time 200 ms is before the previous event's 300 ms"},
           BadScript{"z\n", "script line 1: no time in milliseconds before \"z\""},
           BadScript{"100 release\n", "script line 1: no key after the time"},
           BadScript{"100 F13\n", "script line 1: unknown key \"F13\""},
       }) {
    SCOPED_TRACE(c.script);
    const test::ToolRun run = drive(c.script, "1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    // Looks for the message anywhere in the error output, so text around it does not matter.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // The cases share one scratch directory, so each script is removed before the next is written.
    fs::remove(dir_.path() / "keys.txt");
  }
}

}  // namespace
}  // namespace kestro
