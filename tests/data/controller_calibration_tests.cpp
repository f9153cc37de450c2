// The serial controller codes of "mascon.dat" and the game controller codes of the
// per-user store, read from a real INI file through QSettings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/controller_calibration_loader.h"
#include "data/load_error.h"
#include "platform/qt/qt_settings_store.h"
#include "scratch_dir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// KESTRO_FIXTURE_DIR has to be defined by the build as a string literal; the tests that write
// their own input use a ScratchDir instead.
const fs::path kSettings = fs::path(KESTRO_FIXTURE_DIR) / "settings";

TEST(MasconCodes, StopAtTheFirstTerminatorLine) {
  // The fourth line starts with "#": only power positions 1 to 3 are defined.
  const auto codes = loadMasconCodes(kSettings);
  EXPECT_EQ(codes[0], "P1xxx");
  EXPECT_EQ(codes[1], "P2xxx");
  EXPECT_EQ(codes[2], "P3xxx");
  // Entries after the terminator must be empty strings, so a caller can tell an undefined position
  // from a defined one.
  for (std::size_t i = 3; i < codes.size(); ++i)
    EXPECT_EQ(codes[i], "") << i;
}

TEST(MasconCodes, LinesAreWholeAndThoseBeyondTheCapacityAreIgnored) {
  const test::ScratchDir dir("calibration");
  std::string text = " A1 \r\n\r\n";  // untrimmed; a blank line is an empty entry
  // Together with the two lines above this makes 30 lines. Line i, counted from 0, belongs in
  // entry i, so entry 25 must read "C25"; a skipped blank line would shift every later code down
  // by one.
  for (int i = 2; i < 30; ++i)
    text += "C" + std::to_string(i) + "\r\n";
  dir.write("MASCON.DAT", text);  // found in any letter case
  const auto codes = loadMasconCodes(dir.path());
  EXPECT_EQ(codes[0], " A1 ");
  EXPECT_EQ(codes[1], "");
  EXPECT_EQ(codes[2], "C2");
  EXPECT_EQ(codes[25], "C25");
}

// The scratch folder is left empty, so the load has to throw. FAIL() is reached only if it
// returns, and an exception of another type would escape the catch and fail the test too.
TEST(MasconCodes, AMissingFileIsALoadErrorNamingIt) {
  const test::ScratchDir dir("calibration");
  try {
    loadMasconCodes(dir.path());
    FAIL();
  } catch (const LoadError& error) {
    EXPECT_EQ(error.message(), "mascon.datを読み込めません");
    EXPECT_NE(error.detail().find("mascon.dat"), std::string::npos);
  }
}

TEST(ControllerCalibration, ReadsAllSixteenValuesByName) {
  const auto values =
      loadControllerCalibration(QtSettingsStore::iniFile(kSettings / "calibration.ini", "Lumeris"));
  // The order is that of the result array: six power values first, then the brake values from
  // index 6. The closing -1 differs from the 0 of an unread entry, so it proves that the sixteenth
  // value was read and that negative numbers are accepted.
  const std::array<std::int32_t, 16> expected = {110, 111, 112, 113, 114, 115, 200, 201,
                                                 202, 203, 204, 205, 206, 207, 208, -1};
  EXPECT_EQ(values, expected);
}

TEST(ControllerCalibration, ReadingStopsAtTheFirstMissingOrForeignValue) {
  const test::ScratchDir dir("calibration");
  struct Case {
    const char* what;
    const char* ini;
    std::array<std::int32_t, 16> expected;
  };
  // Entries not listed in expected are zero, which is what unread values must stay. In the first
  // case B1 and EB are in the file but still come out as 0, because the gap at B0 ends the
  // reading. 4294967296 is 2^32: cut to 32 bits it would pass for a 0, and P1=2 would then turn up
  // at index 1.
  const Case cases[] = {
      {"B0 missing: B1 is not read",
       "[Tivara]\nP0=1\nP1=2\nP2=3\nP3=4\nP4=5\nP5=6\nB1=8\nEB=9\n",
       {1, 2, 3, 4, 5, 6}},
      {"a word", "[Tivara]\nP0=1\nP1=fast\nP2=3\n", {1}},
      {"beyond 32 bits", "[Tivara]\nP0=4294967296\nP1=2\n", {}},
      {"another application's key", "[Kestro]\nP0=1\n", {}},
  };
  int number = 0;
  for (const Case& c : cases) {
    // A new file name for each case keeps the settings of one case from reaching the next.
    const fs::path ini = dir.write("store" + std::to_string(++number) + ".ini", c.ini);
    EXPECT_EQ(loadControllerCalibration(QtSettingsStore::iniFile(ini, "Lumeris")), c.expected)
        << c.what;
  }
}

TEST(ControllerCalibration, AnAbsentStoreGivesZerosAndIsNotCreated) {
  const test::ScratchDir dir("calibration");
  const fs::path ini = dir.path() / "absent.ini";
  EXPECT_EQ(loadControllerCalibration(QtSettingsStore::iniFile(ini, "Lumeris")),
            (std::array<std::int32_t, 16>{}));
  // The store was a temporary of the statement above and is already destroyed here, so a file
  // written on its destruction would be noticed as well.
  EXPECT_FALSE(fs::exists(ini));
}

TEST(ControllerCalibration, ReadingLeavesTheStoreUnchanged) {
  const test::ScratchDir dir("calibration");
  const std::string text = "[Tivara]\nP0=1\n";
  const fs::path ini = dir.write("store.ini", text);
  loadControllerCalibration(QtSettingsStore::iniFile(ini, "Lumeris"));
  // Read in binary and compared byte for byte, so that even a reordered key or a changed line end
  // counts as a change.
  std::ifstream in(ini, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
}

// In a path such as \Software\Lumeris\Kestro\Sub the part after the organisation picks the INI
// section, and what follows is the group inside it, stored as the key Sub\X. The first two parts
// match in any letter case; another organisation, or a path that ends before the application,
// yields no value.
TEST(SettingsStore, KeyPathsMapToApplicationAndGroup) {
  const test::ScratchDir dir("calibration");
  const fs::path ini = dir.write("store.ini", "[Tivara]\nP0=1\n[Kestro]\nSub\\X=2\n");
  const QtSettingsStore store = QtSettingsStore::iniFile(ini, "Lumeris");
  EXPECT_EQ(store.readInteger("\\Software\\Lumeris\\Tivara", "P0"), 1);
  EXPECT_EQ(store.readInteger("\\software\\LUMERIS\\Tivara", "P0"), 1);
  EXPECT_EQ(store.readInteger("\\Software\\Lumeris\\Kestro\\Sub", "X"), 2);
  EXPECT_EQ(store.readInteger("\\Software\\Other\\Tivara", "P0"), std::nullopt);
  EXPECT_EQ(store.readInteger("\\Software\\Lumeris", "P0"), std::nullopt);
}

}  // namespace
}  // namespace kestro
