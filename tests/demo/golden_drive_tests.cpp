// Golden drives: a long scripted drive of every demo train, traced in every field, must
// give the same trace bit for bit as when the checksums below were taken. A change that
// moves one of them changes what the simulation does; it needs its reason, and the
// checksum is then taken anew (the failure message prints it).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "run_tool.h"
#include "scratch_dir.h"

namespace kestro::demo {
namespace {

const std::filesystem::path kDemo = KESTRO_DEMO_DATA_DIR;
const std::filesystem::path kGoldenDir = KESTRO_GOLDEN_DIR;

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The field list of golden_drive_fields.txt, one name a line, as --fields takes it.
std::string goldenFields() {
  std::istringstream in(readFile(kGoldenDir / "golden_drive_fields.txt"));
  std::string list;
  for (std::string name; std::getline(in, name);)
    if (!name.empty())
      list += (list.empty() ? "" : ",") + name;
  return list;
}

// FNV-1a, 64 bits: stable across compilers and runs, unlike std::hash.
std::uint64_t fnv1a(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ull;
  }
  return hash;
}

struct GoldenDrive {
  const char* vehicle;
  const char* line;
  int seconds;
  std::uint64_t checksum;  // of the whole trace file
};

// Each train on a line of its own kind of service, long enough to pass stations.
const GoldenDrive kGoldenDrives[] = {
    {"train_KZ500.dat", "line_down_local.dat", 420, 0xbe00db6e44e64095ull},
    {"train_KZ700_3Cars.dat", "line_down_rapid.dat", 420, 0x7b5ad54f1db47fa3ull},
    {"train_KZ700_2Cars.dat", "line_up_local_A.dat", 420, 0x50ae98bbad99bdeeull},
    {"train_KZ103.dat", "line_up_rapid.dat", 420, 0xec32b22c2c758c23ull},
    {"train_KZ401.dat", "line_down_tr_A.dat", 420, 0x2d168f7c072dbc59ull},
};

TEST(GoldenDrives, EveryDemoTrainTracesAsWhenTheChecksumsWereTaken) {
  test::ScratchDir scratch("golden");
  const std::string fields = goldenFields();
  const std::string script = (kGoldenDir / "golden_drive_script.txt").string();
  for (const GoldenDrive& drive : kGoldenDrives) {
    const std::filesystem::path trace = scratch.path() / "trace.csv";
    const test::ToolRun run = test::runTool(
        {"drive", "--base", kDemo.string(), "--vehicle", (kDemo / drive.vehicle).string(), "--line",
         drive.line, "--script", script, "--seconds", std::to_string(drive.seconds), "--trace",
         trace.string(), "--fields", fields},
        {{"KESTRO_SETTINGS_FILE", (scratch.path() / "user.ini").string()}});
    ASSERT_EQ(run.exitCode, 0) << drive.vehicle << ": " << run.err;
    const std::string bytes = readFile(trace);
    EXPECT_GT(bytes.size(), 100000u) << drive.vehicle;
    EXPECT_EQ(fnv1a(bytes), drive.checksum)
        << drive.vehicle << " on " << drive.line << ": the trace is now 0x" << std::hex
        << fnv1a(bytes) << "ull";
  }
}

}  // namespace
}  // namespace kestro::demo
