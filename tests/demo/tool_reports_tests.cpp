// kestro-tool's reports for authors and drivers on the demo data: the checker finds
// nothing in it, and finds what is planted into a copy of one of its lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run_tool.h"
#include "scratch_dir.h"

namespace kestro::demo {
namespace {

namespace fs = std::filesystem;

const fs::path kDemoData = KESTRO_DEMO_DATA_DIR;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DemoCheck, EveryTrainAndEveryLineCheckClean) {
  const std::vector<std::vector<std::string>> runs = {
      {"--vehicle", "train_KZ500.dat", "--line", "line_down_local.dat"},
      {"--vehicle", "train_KZ700_3Cars.dat", "--line", "line_down_rapid.dat"},
      {"--vehicle", "train_KZ700_2Cars.dat", "--line", "line_up_local_A.dat"},
      {"--vehicle", "train_KZ103.dat", "--line", "line_up_tr.dat"},
      {"--vehicle", "train_KZ401.dat", "--line", "line_down_tr_A.dat"},
      {"--line", "line_down_local_A.dat"},
      {"--line", "line_down_rapid_A.dat"},
      {"--line", "line_down_tr.dat"},
      {"--line", "line_up_local.dat"},
      {"--line", "line_up_rapid.dat"},
      {"--line", "line_up_rapid_A.dat"},
      {"--line", "line_up_tr_A.dat"},
  };
  for (const auto& files : runs) {
    std::vector<std::string> args = {"check", "--base", kDemoData.string()};
    args.insert(args.end(), files.begin(), files.end());
    const auto run = test::runTool(args);
    EXPECT_EQ(run.exitCode, 0) << files.back() << "\n" << run.out << run.err;
    EXPECT_EQ(run.out, "0 error(s), 0 warning(s)\n") << files.back();
  }
}

// The last station moved past the end of its video: a drive could never reach it.
TEST(DemoCheck, AStationBeyondTheEndOfTheVideoIsWarnedOf) {
  const test::ScratchDir scratch("demo-check");
  std::string line = readBytes(kDemoData / "line_down_local.dat");
  const std::string lastStop = ",9911,150,";
  ASSERT_NE(line.find(lastStop), std::string::npos);
  line.replace(line.find(lastStop), lastStop.size(), ",99911,150,");
  const fs::path moved = scratch.write("line_moved.dat", line);
  const auto run = test::runTool({"check", "--base", kDemoData.string(), "--line", moved.string()});
  EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
  EXPECT_NE(run.out.find("line_moved.dat:114: [Station]: warning: 青葉浜: position 99911 lies "
                         "beyond the end of the video"),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace kestro::demo
