/*
 * Pins down the conversions from text to integer, real and decimal with lists of accepted and
 * refused texts. Blanks at either end and a minus sign are accepted; a refused text must throw
 * FormatFault instead of turning into some default number. Decimals are compared through raw(),
 * which counts ten-thousandths, so "1.5" is 15000.
 */
#include <gtest/gtest.h>

#include "data/number_conversion.h"
#include "platform/format_fault.h"

namespace kestro {
namespace {

TEST(Conversion, Integers) {
  EXPECT_EQ(toInteger("42"), 42);
  EXPECT_EQ(toInteger("-7"), -7);
  EXPECT_EQ(toInteger("+7"), 7);
  EXPECT_EQ(toInteger(" 12\t"), 12);
  EXPECT_EQ(toInteger("2147483647"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so negating it would not give
  // an int constant.
  EXPECT_EQ(toInteger("-2147483648"), -2147483647 - 1);
  for (const char* bad :
       {"", "Error", "1.5", "12a", "a12", "2147483648", "-2147483649", "-", "1 2", "0x10", "９"}) {
    EXPECT_THROW(toInteger(bad), FormatFault) << bad;
  }
}

TEST(Conversion, Reals) {
  EXPECT_EQ(toReal("2.5"), 2.5L);
  EXPECT_EQ(toReal("-0.25"), -0.25L);
  EXPECT_EQ(toReal("3"), 3.0L);
  EXPECT_EQ(toReal(".5"), 0.5L);
  EXPECT_EQ(toReal("1e3"), 1000.0L);
  EXPECT_EQ(toReal(" 7.0 "), 7.0L);
  for (const char* bad : {"", "Error", "1,5", "inf", "nan", "-", "1.2.3", "e5", "1e99999"}) {
    EXPECT_THROW(toReal(bad), FormatFault) << bad;
  }
}

TEST(Conversion, DecimalsRoundBeyondTheFourthPlaceHalfToEven) {
  struct Case {
    const char* text;
    std::int64_t raw;
  };
  // "0.00015" is 1.5 ten-thousandths and "0.00025" is 2.5; both are ties and go to the even 2,
  // while 2.6 goes to 3.
  const Case cases[] = {
      {"1", 10000},       {"1.5", 15000}, {"-0.0001", -1},  {"0.00005", 0},   {"0.00015", 2},
      {"0.000150001", 2}, {"0.00025", 2}, {"0.00026", 3},   {"-0.00015", -2}, {"12.34567", 123457},
      {"3.", 30000},      {".25", 2500},  {" 2.5 ", 25000}, {"+1.25", 12500},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toDecimal(c.text).raw(), c.raw) << c.text;
  }
  for (const char* bad : {"", "Error", ".", "1,5", "1e3", "abc", "99999999999999999999"}) {
    EXPECT_THROW(toDecimal(bad), FormatFault) << bad;
  }
}

}  // namespace
}  // namespace kestro
