/*
 * Builds JSON text in one growing string and places the commas itself. Values and opening brackets
 * first go through separate(), which looks at a flag per open container and at the flag key()
 * leaves behind. Closing a container drops its flag, so the enclosing one carries on where it
 * stood. The caller must pair each begin with its end and follow each key with one value.
 * JsonFieldWriter drives the same writer from the callbacks of a field table.
 */
#include "json_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kestro::tool {
namespace {

// The shortest decimal that reads back as the same value in the precision it is held in
// (double or long double), written without an exponent for the magnitudes data files hold.
std::string shortestDecimal(long double value, bool heldAsDouble) {
  // A double is compared after strtod, because its widened value can differ from the long double
  // nearest to the text; double 0.1 thus settles for "0.1".
  const auto readsBack = [&](const char* text) {
    return heldAsDouble ? std::strtod(text, nullptr) == static_cast<double>(value)
                        : std::strtold(text, nullptr) == value;
  };
  char text[96];
  int precision = 1;
  for (; precision <= 21; ++precision) {
    std::snprintf(text, sizeof text, "%.*Lg", precision, value);
    if (readsBack(text))
      break;
  }
  if (std::strchr(text, 'e') == nullptr || value == 0)
    return text;
  // 1500 stops at precision 2 as 1.5e+03: exponent 3, max(0, 2 - 1 - 3) = 0 decimals, giving 1500.
  // For 0.000015 the exponent is -5, and 2 - 1 + 5 gives six decimals.
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  if (exponent < -7 || exponent > 20)
    return text;
  std::snprintf(text, sizeof text, "%.*Lf", std::max(0, precision - 1 - exponent), value);
  return text;
}

}  // namespace

void JsonWriter::separate() {
  // Any comma due was written ahead of the key, so the value after it takes none.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back())
      out_ += ',';
    first_.back() = false;
  }
}

JsonWriter& JsonWriter::beginObject() {
  separate();
  out_ += '{';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  out_ += '}';
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  separate();
  out_ += '[';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  out_ += ']';
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  value(name);
  out_ += ':';
  // Set after value(name), whose own separate() would otherwise use up the flag.
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  separate();
  out_ += '"';
  for (char c : text) {
    // Plain char may be signed, which would put UTF-8 bytes from 0x80 up below 0x20 and escape
    // them.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        if (byte < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
          out_ += escaped;
        } else {
          out_ += c;
        }
    }
  }
  out_ += '"';
  return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
  separate();
  out_ += flag ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
  separate();
  out_ += std::to_string(number);
  return *this;
}

JsonWriter& JsonWriter::value(long double number) {
  separate();
  out_ += std::isfinite(number) ? shortestDecimal(number, false) : "null";
  return *this;
}

JsonWriter& JsonWriter::value(double number) {
  separate();
  out_ += std::isfinite(number) ? shortestDecimal(number, true) : "null";
  return *this;
}

JsonWriter& JsonWriter::rawNumber(std::string_view digits) {
  separate();
  out_ += digits;
  return *this;
}

JsonWriter& JsonWriter::value(const FieldValue& field) {
  return std::visit([this](const auto& v) -> JsonWriter& { return value(v); }, field);
}

void JsonFieldWriter::name(std::string_view name) {
  // An entry without a name gets no key, as inside an array.
  if (!name.empty())
    json_.key(name);
}

void JsonFieldWriter::value(std::string_view name, const FieldValue& value) {
  this->name(name);
  json_.value(value);
}

void JsonFieldWriter::beginList(std::string_view name) {
  this->name(name);
  json_.beginArray();
}

void JsonFieldWriter::endList() {
  json_.endArray();
}

void JsonFieldWriter::beginObject(std::string_view name) {
  this->name(name);
  json_.beginObject();
}

void JsonFieldWriter::endObject() {
  json_.endObject();
}

}  // namespace kestro::tool
