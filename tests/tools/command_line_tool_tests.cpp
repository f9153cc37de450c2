// kestro-tool's command line as a user meets it: help, slips of the keyboard, wrong
// arguments, and where the data files named on it are found.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "json_value.h"
#include "line_folder.h"
#include "run_tool.h"
#include "scratch_dir.h"
#include "tool_drive.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using test::runTool;

const fs::path kFixtures = KESTRO_FIXTURE_DIR;

TEST(ToolCommandLine, HelpPrintsTheUsageAndEveryMistakeIsNamedWithExitTwo) {
  const test::ScratchDir scratch("cli");
  const std::string folder = scratch.path().string();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string said;  // in standard output for exit 0, else in standard error
  };
  const Case cases[] = {
      {{"--help"}, 0, "usage: kestro-tool COMMAND"},
      {{"help"}, 0, "usage: kestro-tool COMMAND"},
      {{"drive", "--seconds", "1", "--help"}, 0, "usage: kestro-tool COMMAND"},
      {{}, 2, "usage: kestro-tool COMMAND"},
      {{"lods"}, 2, "unknown command lods (did you mean load?)"},
      {{"drive", "--second", "2"}, 2, "unknown option --second (did you mean --seconds?)"},
      {{"load", "--base", folder, "--colour", "red"}, 2, "unknown option --colour\n"},
      {{"load", "--base", folder, "stray"}, 2, "unexpected argument stray"},
      {{"load", "--base"}, 2, "--base needs a value"},
      {{"drive", "--seconds", "1", "--script", folder},
       2,
       "--script " + folder + " is a folder, not a script file"},
      {{"drive", "--seconds", "x"}, 2, "--seconds needs a whole number"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& arg : c.args)
      line += arg + " ";
    const auto run = runTool(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << line << "\n" << run.err;
    const std::string& said = c.exitCode == 0 ? run.out : run.err;
    EXPECT_NE(said.find(c.said), std::string::npos) << line << "\n" << said;
  }
}

// A vehicle file and a line file are each found as given, then inside --base.
TEST(ToolCommandLine, VehicleAndLineAreFoundAsGivenThenInsideTheBase) {
  const test::LineFolder base("full_line.dat");
  const test::ScratchDir elsewhere("cli-elsewhere");
  test::copySettingsFixtures(base.path());
  const fs::path vehicle = kFixtures / "drive_setup" / "train_test.dat";
  fs::copy_file(vehicle, base.path() / "train_test.dat");
  fs::copy_file(base.path() / base.lineFileName(), elsewhere.path() / "moved_line.dat");
  struct Case {
    const char* what;
    std::string vehicle;
    std::string line;
  };
  const Case cases[] = {
      {"both inside the base, the vehicle in another letter case", "TRAIN_TEST.DAT",
       base.lineFileName()},
      {"both as given, outside the base", vehicle.string(),
       (elsewhere.path() / "moved_line.dat").string()},
  };
  // The base as a user often gives it: relative to the current folder.
  const std::string relativeBase = fs::relative(base.path()).string();
  for (const Case& c : cases) {
    const auto run =
        runTool({"load", "--base", relativeBase, "--vehicle", c.vehicle, "--line", c.line},
                {{"KESTRO_SETTINGS_FILE", (base.path() / "none.ini").string()}});
    ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.err;
    EXPECT_EQ(test::parseJson(run.out).memberNames(),
              (std::vector<std::string>{"calibration", "texts", "vehicle", "line"}))
        << c.what;
  }
}

}  // namespace
}  // namespace kestro
