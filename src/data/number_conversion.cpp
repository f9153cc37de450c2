/*
 * Turns the text of one value into a 32-bit integer, a long double or a Fixed4. Each conversion
 * trims blanks, takes off at most one sign, reads the magnitude and applies the sign afterwards.
 * Text that is left over or out of range goes to notA, which throws a FormatFault quoting the text
 * as it was passed in. toDecimal reads digit by digit, so no binary fraction can disturb a tie.
 */
#include "data/number_conversion.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/format_fault.h"

namespace kestro {
namespace {

std::string_view trimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  return text;
}

[[noreturn]] void notA(const char* kind, std::string_view text) {
  throw FormatFault("not " + std::string(kind) + ": \"" + std::string(text) + "\"");
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Splits off a leading sign; true for minus.
bool takeSign(std::string_view& text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
  }
  return false;
}

}  // namespace

std::int32_t toInteger(std::string_view text) {
  std::string_view digits = trimBlanks(text);
  const bool negative = takeSign(digits);
  // from_chars takes a minus sign itself, so without the digit test "+-5" would pass as -5.
  if (digits.empty() || !isDigit(digits.front()))
    notA("an integer", text);
  // 64 bits wide because "-2147483648" is read as 2147483648 before it is negated, which 32 bits
  // cannot hold.
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size())
    notA("an integer", text);
  if (negative)
    value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    notA("a 32-bit integer", text);
  }
  return static_cast<std::int32_t>(value);
}

long double toReal(std::string_view text) {
  std::string_view number = trimBlanks(text);
  const bool negative = takeSign(number);
  // from_chars also reads "inf" and "nan"; a data file means neither.
  if (number.empty() || !(isDigit(number.front()) || number.front() == '.'))
    notA("a number", text);
  long double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) {
    notA("a number", text);
  }
  return negative ? -value : value;
}

Fixed4 toDecimal(std::string_view text) {
  std::string_view number = trimBlanks(text);
  const bool negative = takeSign(number);

  // Read the digits exactly: whole part, the first four places, then what decides the
  // rounding of the fourth place.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 10 - 10;
  std::int64_t raw = 0;
  std::size_t i = 0;
  int digitsSeen = 0;
  for (; i < number.size() && isDigit(number[i]); ++i, ++digitsSeen) {
    raw = raw * 10 + (number[i] - '0');
    // Tested after each digit, so neither the next step nor the later scaling by 10000 can
    // overflow.
    if (raw > kLimit / Fixed4::kScale)
      notA("a decimal in range", text);
  }
  int places = 0;
  bool roundUp = false;
  if (i < number.size() && number[i] == '.') {
    ++i;
    int firstDropped = -1;
    bool restNonZero = false;
    for (; i < number.size() && isDigit(number[i]); ++i, ++digitsSeen) {
      const int digit = number[i] - '0';
      if (places < 4) {
        raw = raw * 10 + digit;
        ++places;
      } else if (firstDropped < 0) {
        firstDropped = digit;
      } else if (digit != 0) {
        restNonZero = true;
      }
    }
    // A fifth place exists only after four places, so raw's parity is the fourth place's.
    const bool lastOdd = raw % 2 != 0;
    // "1.23445" stays at raw 12344, a tie on an even place; "1.23455" goes from 12345 to 12346,
    // and "1.234451" rounds up because a non-zero digit follows the 5.
    roundUp = firstDropped > 5 || (firstDropped == 5 && (restNonZero || lastOdd));
  }
  // "5." and ".5" pass, a lone "." does not.
  if (digitsSeen == 0 || i != number.size())
    notA("a decimal", text);
  // Pads to four places: "1.5" has raw 15 and one place, and becomes 15000.
  for (; places < 4; ++places)
    raw *= 10;
  if (roundUp)
    ++raw;
  // The sign comes last, so rounding works on the magnitude and is the same for both signs.
  return Fixed4::fromRaw(negative ? -raw : raw);
}

}  // namespace kestro
