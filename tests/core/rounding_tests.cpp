#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/fixed4.h"
#include "data/rounding.h"

namespace kestro {
namespace {

TEST(Rounding, HalvesAwayAndToEven) {
  struct Case {
    long double x;
    std::int64_t away;
    std::int64_t even;
  };
  const Case cases[] = {
      {0.5L, 1, 0},
      {1.5L, 2, 2},
      {2.5L, 3, 2},
      {-0.5L, -1, 0},
      {-2.5L, -3, -2},
      {2.4999L, 2, 2},
      {2.5001L, 3, 3},
      {-3.5L, -4, -4},
      {7.0L, 7, 7},
      {0.0L, 0, 0},
      // the largest long double below 0.5 must not round up
      {std::nextafter(0.5L, 0.0L), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roundHalfAway(c.x), c.away) << static_cast<double>(c.x);
    EXPECT_EQ(roundEven(c.x), c.even) << static_cast<double>(c.x);
  }
}

TEST(Rounding, SaturatesInsteadOfOverflowing) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(roundEven(1e30L), kMax);
  EXPECT_EQ(roundHalfAway(-1e30L), kMin);
  EXPECT_EQ(roundEven(std::numeric_limits<long double>::infinity()), kMax);
  EXPECT_EQ(roundEven(std::nanl("")), 0);
}

TEST(Fixed4, EveryAssignmentRoundsToTheFourthPlaceTiesToEven) {
  // 1/32 and 3/32 are exact binary fractions that fall halfway between two places.
  EXPECT_EQ(Fixed4(0.03125L).raw(), 312);
  EXPECT_EQ(Fixed4(0.09375L).raw(), 938);
  EXPECT_EQ(Fixed4(-0.03125L).raw(), -312);
  EXPECT_EQ(Fixed4(2.71828L).raw(), 27183);
  EXPECT_EQ(Fixed4(12).raw(), 120000);
  EXPECT_EQ((Fixed4(0.1L) + Fixed4(0.2L)).raw(), 3000);    // sums are exact
  EXPECT_EQ((Fixed4(0.25L) * Fixed4(0.125L)).raw(), 312);  // products round once, to even
  EXPECT_EQ((Fixed4(1) / Fixed4(3)).raw(), 3333);
  EXPECT_LT(Fixed4(-1), Fixed4(0.0001L));
}

// A saturated value stays at the end of the range through sums, differences and
// negation; within the range they are exact.
TEST(Fixed4, SumsAndNegationSaturateAtTheEndsOfTheRange) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  const Fixed4 top = Fixed4(1e30L);
  const Fixed4 bottom = Fixed4(-1e30L);
  EXPECT_EQ(top.raw(), kMax);
  EXPECT_EQ(bottom.raw(), kMin);
  EXPECT_EQ((top + Fixed4(1)).raw(), kMax);
  EXPECT_EQ((bottom - Fixed4(1)).raw(), kMin);
  EXPECT_EQ((bottom + Fixed4(-1)).raw(), kMin);
  EXPECT_EQ((top - Fixed4(-1)).raw(), kMax);
  EXPECT_EQ((-bottom).raw(), kMax);
  EXPECT_EQ((-top).raw(), -kMax);
  EXPECT_EQ((top + bottom).raw(), -1);
  EXPECT_EQ((Fixed4::fromRaw(kMax - 1) + Fixed4::fromRaw(1)).raw(), kMax);
  Fixed4 force = Fixed4::fromRaw(kMin + 5);
  force -= Fixed4(4091.606L);  // the motion's "wheel force less brake force"
  EXPECT_EQ(force.raw(), kMin);
}

TEST(Fixed4, TextHasFourPlaces) {
  EXPECT_EQ(Fixed4::fromRaw(-12345).toString(), "-1.2345");
  EXPECT_EQ(Fixed4::fromRaw(5).toString(), "0.0005");
  EXPECT_EQ(Fixed4(12).toString(), "12.0000");
  EXPECT_EQ(Fixed4::fromRaw(std::numeric_limits<std::int64_t>::min()).toString(),
            "-922337203685477.5808");
}

}  // namespace
}  // namespace kestro
