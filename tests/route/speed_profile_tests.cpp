// The recording speed profile: segment look-up, recording speed and distances.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "route/speed_profile.h"

namespace kestro {
namespace {

std::vector<SpeedUnitRow> profileOf(std::initializer_list<SpeedUnitRow> rows) {
  std::vector<SpeedUnitRow> profile(rows);
  computeEndDistances(profile);
  return profile;
}

// The profile of full_line.dat; line_loader_tests.cpp works its distances out by hand.
std::vector<SpeedUnitRow> testProfile() {
  return profileOf({{0, 300, 36, 36}, {300, 600, 36, 72}, {600, 900, 72, 0}});
}

TEST(SpeedProfile, DistancesInsideOnBoundariesAndOutside) {
  const std::vector<SpeedUnitRow> profile = testProfile();
  const struct {
    int pos;
    std::int64_t distance;
  } cases[] = {{0, 0},       {100, 3333},  {150, 5000},  {300, 10000}, {450, 16250}, {500, 18889},
               {600, 25000}, {750, 32500}, {900, 35000}, {1000, 0},    {-1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(distanceAt(profile, c.pos), c.distance) << "position " << c.pos;
}

TEST(SpeedProfile, RecordingSpeedComesFromTheFirstSegmentHoldingThePosition) {
  // 0..300 at 36 km/h, then a jump to 50 km/h at the shared boundary.
  const std::vector<SpeedUnitRow> profile = profileOf({{0, 300, 36, 36}, {300, 600, 50, 72}});
  EXPECT_EQ(recordingSpeedAt(profile, 300), 36.0L);
  EXPECT_NEAR(static_cast<double>(*recordingSpeedAt(profile, 450)), 61.0, 1e-12);
  EXPECT_FALSE(recordingSpeedAt(profile, 601).has_value());
  // The boundary converts in the later segment: its end distance before, plus nothing.
  EXPECT_EQ(distanceAt(profile, 300), 10000);
  // 450: 10000 + (61 + 50) / 7.2 x 5 x 100 = 10000 + 7708.3
  EXPECT_EQ(distanceAt(profile, 450), 17708);
}

TEST(SpeedProfile, APositionInAGapBetweenSegmentsIsInNone) {
  // Segments that do not adjoin: the gap has no distance, and the later segment still
  // starts from the end distance of the one before it.
  const std::vector<SpeedUnitRow> profile = profileOf({{0, 300, 36, 36}, {400, 700, 36, 36}});
  EXPECT_EQ(distanceAt(profile, 350), 0);
  EXPECT_FALSE(recordingSpeedAt(profile, 350).has_value());
  EXPECT_EQ(distanceAt(profile, 400), 10000);
  EXPECT_EQ(distanceAt(profile, 550), 15000);
}

TEST(SpeedProfile, ZeroLengthSegmentUsesItsStartSpeed) {
  const std::vector<SpeedUnitRow> profile = profileOf({{100, 100, 50, 80}});
  EXPECT_EQ(recordingSpeedAt(profile, 100), 50.0L);
  EXPECT_EQ(profile[0].endDistance, 0);
  EXPECT_EQ(distanceAt(profile, 100), 0);
}

TEST(SpeedProfile, OrderedLookupFindsWhatARowByRowSearchFinds) {
  // Zero-length segments, a gap and shared boundaries.
  const std::vector<SpeedUnitRow> profile = profileOf({{0, 10, 1, 1},
                                                       {10, 10, 1, 1},
                                                       {10, 20, 1, 1},
                                                       {25, 30, 1, 1},
                                                       {30, 30, 1, 1},
                                                       {30, 40, 1, 1}});
  const SegmentLookup lookup(profile);
  for (int p = -5; p <= 45; ++p) {
    std::vector<int> expected;
    for (int j = 0; j < static_cast<int>(profile.size()); ++j) {
      const SpeedUnitRow& row = profile[static_cast<std::size_t>(j)];
      if (row.fromPos <= p && p <= row.toPos)
        expected.push_back(j);
    }
    EXPECT_EQ(lookup.containing(p), expected) << "position " << p;
    EXPECT_EQ(lookup.first(p), expected.empty() ? std::nullopt : std::optional<int>(expected[0]))
        << "position " << p;
  }
}

TEST(SpeedProfile, ProfileOutOfOrderIsSearchedRowByRow) {
  const std::vector<SpeedUnitRow> profile = profileOf({{300, 600, 36, 36}, {0, 300, 36, 36}});
  EXPECT_EQ(SegmentLookup(profile).containing(300), (std::vector<int>{0, 1}));
  // 150 lies in row 1 only: the end of row 0 (10000) plus 5000.
  EXPECT_EQ(distanceAt(profile, 150), 15000);
}

TEST(SpeedProfile, HugeSpeedsSaturateInsteadOfOverflowing) {
  const std::vector<SpeedUnitRow> profile =
      profileOf({{0, 2000000000, 1e300L, 1e300L}, {2000000000, 2100000000, 1e300L, 1e300L}});
  EXPECT_EQ(profile[1].endDistance, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(distanceAt(profile, 2050000000), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace kestro
