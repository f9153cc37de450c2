#pragma once

#include <cstdint>
#include <string_view>

#include "data/fixed4.h"

namespace kestro {

// Conversions of value lines and fields. Blanks (spaces, tabs) around the number are
// tolerated; the empty text, the literal "Error" and anything else that is not a
// number of its kind raise FormatFault, which makes the whole file faulty.

// A plain decimal integer with optional sign that fits in 32 bits.
std::int32_t toInteger(std::string_view text);

// A decimal fraction with "." as decimal point, optional sign and exponent.
long double toReal(std::string_view text);

// A decimal fraction with "." as decimal point and optional sign; places beyond the
// fourth are rounded half to even.
Fixed4 toDecimal(std::string_view text);

}  // namespace kestro
