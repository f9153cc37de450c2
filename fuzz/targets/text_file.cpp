// The line reader of every text data file: CP932 bytes into lines, and the field and
// number routines that every loader applies to them. Besides never crashing, the
// conversions must agree with each other and with their own printed forms.
#include "data/text_file.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/fields.h"
#include "data/number_conversion.h"
#include "platform/format_fault.h"
#include "scratch_file.h"

namespace {

using kestro::FormatFault;
using kestro::fuzz::fail;

void checkNumbers(const std::string& text) {
  bool integerRead = false;
  std::int32_t integer = 0;
  try {
    integer = kestro::toInteger(text);
    integerRead = true;
  } catch (const FormatFault&) {
  }
  if (integerRead && kestro::toInteger(std::to_string(integer)) != integer)
    fail("an integer does not read back from its printed form");

  bool decimalRead = false;
  kestro::Fixed4 decimal;
  try {
    decimal = kestro::toDecimal(text);
    decimalRead = true;
  } catch (const FormatFault&) {
  }
  if (integerRead && (!decimalRead || decimal.raw() != std::int64_t{integer} * 10000))
    fail("an integer reads as another decimal");
  if (decimalRead && kestro::toDecimal(decimal.toString()) != decimal)
    fail("a decimal does not read back from its printed form");

  try {
    const long double real = kestro::toReal(text);
    if (!std::isfinite(real))
      fail("a real number read as not finite");
    if (decimalRead && std::fabs(real - decimal.value()) > 0.00005L * (1 + std::fabs(real)))
      fail("a decimal and the real number of the same text differ by more than rounding");
  } catch (const FormatFault&) {
    if (decimalRead)
      fail("a decimal is not a real number");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  kestro::TextFile file;
  try {
    file = kestro::TextFile::fromBytes(bytes);
  } catch (const FormatFault&) {
    return 0;
  }
  // The numbers of the first lines only: each conversion that refuses throws, and over
  // thousands of lines the throwing would slow the fuzzer a hundredfold while finding
  // nothing that a shorter input does not.
  constexpr int kLinesChecked = 64;
  kestro::LineCursor cursor(file);
  while (!cursor.atEnd() && cursor.lineNumber() < kLinesChecked) {
    const std::string& line = cursor.next();
    if (line.find('\n') != std::string::npos)
      fail("a line holds a line end");
    if (kestro::isTerminator(line))
      continue;
    checkNumbers(line);
    for (int n = 1; n <= 4; ++n)
      checkNumbers(kestro::csvField(line, n));
    const std::string joined = kestro::splitPath(line, 0) + kestro::splitPath(line, 1);
    if (line.compare(0, joined.size(), joined) != 0)
      fail("a path's folder and name are not the start of the path");
  }
  return 0;
}
