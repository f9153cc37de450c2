#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kestro::test {

// A parsed JSON document, enough to check what kestro-tool prints: strings are decoded,
// numbers and literals are kept as written, members keep their order.
struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  std::string text;  // a string's value, a number's or literal's spelling
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;

  // The member of an object or the item of an array (a decimal index), one step or a
  // path of steps separated by "."; throws std::out_of_range when there is none.
  const JsonValue& at(std::string_view path) const;
  std::vector<std::string> memberNames() const;
};

// Parses exactly one JSON value with optional white space around it; throws
// std::invalid_argument on anything else.
JsonValue parseJson(std::string_view text);

}  // namespace kestro::test
