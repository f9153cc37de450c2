// Reading the recording speed profile again while the line is driven.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "route/line_data.h"
#include "route/speed_profile_reload.h"
#include "scratch_dir.h"

namespace kestro {
namespace {

// The profile in use when the reload is asked for, with its distances computed.
std::vector<SpeedUnitRow> profileInUse() {
  // Each fifth value is a running total: 300 positions at 36 add 10000, the climb from 36 to 72
  // adds 15000 and the fall to 0 another 10000.
  return {{0, 300, 36, 36, 10000}, {300, 600, 36, 72, 25000}, {600, 900, 72, 0, 35000}};
}

// Row i starts at 10 * i, so a row's first field tells which index it was written at.
std::string rows(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += std::to_string(10 * i) + "," + std::to_string(10 * i + 10) + ",50,50\n";
  return text;
}

// The end distance is compared too, since the cases below turn on which distances a reload keeps.
bool sameRows(const std::vector<SpeedUnitRow>& a, const std::vector<SpeedUnitRow>& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].fromPos != b[i].fromPos || a[i].toPos != b[i].toPos ||
        a[i].speedAtFrom != b[i].speedAtFrom || a[i].speedAtTo != b[i].speedAtTo ||
        a[i].endDistance != b[i].endDistance)
      return false;
  }
  return true;
}

TEST(SpeedProfileReload, ReadsTheRowsAgainAndStopsAtEveryEnd) {
  const struct {
    const char* name;
    std::optional<std::string> file;  // none: no file at all
    // Expected after the reload. Distances are carried over by index, not computed from the new
    // rows: 0 to 100 at 20 to 30 would give about 2315, yet 10000 stays.
    std::vector<SpeedUnitRow> profile;
  } cases[] = {
      {"rows up to #, each keeping the distance at its index, 0 beyond",
       "[Title]\nx\n[SpeedUnit] remark\n0,100,20,30\n100,200,30,40.5\n200,250,40.5,0\n"
       "250,260,0,0\n#\n9,9,9,9\n",
       {{0, 100, 20, 30, 10000},
        {100, 200, 30, 40.5L, 25000},
        {200, 250, 40.5L, 0, 35000},
        {250, 260, 0, 0, 0}}},
      {"no # ends at the end of the file", "[SpeedUnit]\n5,6,7,8", {{5, 6, 7, 8, 10000}}},
      {"no [SpeedUnit] leaves the profile in use", "[Title]\nx\n[SpeedUnitX]\n1,2,3,4\n#\n",
       profileInUse()},
      {"a header alone empties it", "[SpeedUnit]\n#\n", {}},
      {"a bad number keeps the rows before it",
       "[SpeedUnit]\n1,2,3,4\n2,x,3,4\n5,6,7,8\n#\n",
       {{1, 2, 3, 4, 10000}}},
      {"a row of three fields is a bad number",
       "[SpeedUnit]\n1,2,3,4\n2,3,4\n#\n",
       {{1, 2, 3, 4, 10000}}},
      {"a missing file leaves the profile in use", std::nullopt, profileInUse()},
  };
  for (const auto& c : cases) {
    const test::ScratchDir dir("reload");
    const auto path = dir.path() / "line.dat";
    if (c.file)
      dir.write("line.dat", *c.file);
    // A new copy for each case, because applying the reload changes the profile in place.
    std::vector<SpeedUnitRow> profile = profileInUse();
    applySpeedProfileReload(profile, readSpeedProfileRows(path));
    EXPECT_TRUE(sameRows(profile, c.profile)) << c.name << ": " << profile.size() << " rows";
  }
}

TEST(SpeedProfileReload, KeepsAtMostTheTablesRowsAndNeverReadsAFolder) {
  const test::ScratchDir dir("reload");
  // Five rows too many and no closing #, so only the capacity can end the reading early.
  const auto path = dir.write("line.dat", "[SpeedUnit]\n" + rows(LineData::kSpeedUnitCapacity + 5));
  const SpeedProfileReload reload = readSpeedProfileRows(path);
  EXPECT_TRUE(reload.headerFound);
  // Fatal on a mismatch, because back() below needs a row to exist.
  ASSERT_EQ(reload.rows.size(), static_cast<std::size_t>(LineData::kSpeedUnitCapacity));
  // The first rows are the ones kept; keeping the last would give 10 * (capacity + 4) here.
  EXPECT_EQ(reload.rows.back().fromPos, 10 * (LineData::kSpeedUnitCapacity - 1));

  // The path exists but is a directory; it reads as having no header.
  const SpeedProfileReload folder = readSpeedProfileRows(dir.path());
  EXPECT_FALSE(folder.headerFound);
}

}  // namespace
}  // namespace kestro
