/*
 * Parses JSON text by recursive descent into a tree of JsonValue nodes and looks values up in it
 * by dotted path. parseJson runs a Parser over the whole text, and each nested value is read by a
 * further parseValue call that shares one read position. Errors in the text surface as
 * std::invalid_argument with the offset reached, while a failed lookup throws std::out_of_range.
 */
#include "json_value.h"

#include <stdexcept>

namespace kestro::test {
namespace {

// Holds a view, not a copy, so the text must outlive the parser. pos_ only moves forward and is
// the offset of the next unread character.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  JsonValue document() {
    JsonValue value = parseValue();
    skipBlanks();
    // Anything but blanks after the value is an error, so "1 2" fails at offset 2.
    if (pos_ != text_.size())
      fail("text after the value");
    return value;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw std::invalid_argument("JSON: " + what + " at offset " + std::to_string(pos_));
  }
  void skipBlanks() {
    while (pos_ < text_.size() &&
           std::string_view(" \t\r\n").find(text_[pos_]) != std::string_view::npos)
      ++pos_;
  }
  // Skips blanks and returns the next character without consuming it; callers advance pos_
  // themselves. The end of the text throws, so the result is always a real character.
  char peek() {
    skipBlanks();
    if (pos_ >= text_.size())
      fail("end of text");
    return text_[pos_];
  }
  void expect(char c) {
    if (peek() != c)
      fail(std::string("expected ") + c);
    ++pos_;
  }

  // Chooses the kind from the first character that is not blank. Objects and arrays recurse for
  // their contents, so nesting depth costs call stack.
  JsonValue parseValue() {
    JsonValue value;
    const char c = peek();
    if (c == '{') {
      value.kind = JsonValue::Kind::Object;
      ++pos_;
      // Only an empty object may close here. After a comma the loop demands a name, so {"a":1,} is
      // rejected.
      if (peek() == '}') {
        ++pos_;
        return value;
      }
      for (;;) {
        if (peek() != '"')
          fail("expected a member name");
        std::string name = parseString();
        expect(':');
        // Appended without a check for duplicates; at() decides which one counts.
        value.members.emplace_back(std::move(name), parseValue());
        if (peek() == '}') {
          ++pos_;
          return value;
        }
        expect(',');
      }
    }
    if (c == '[') {
      value.kind = JsonValue::Kind::Array;
      ++pos_;
      if (peek() == ']') {
        ++pos_;
        return value;
      }
      for (;;) {
        value.items.push_back(parseValue());
        if (peek() == ']') {
          ++pos_;
          return value;
        }
        expect(',');
      }
    }
    if (c == '"') {
      value.kind = JsonValue::Kind::String;
      value.text = parseString();
      return value;
    }
    for (const char* literal : {"true", "false", "null"}) {
      // Matches a prefix only: "trueish" yields true here, and the leftover "ish" makes the caller
      // fail, as it expects a comma, a bracket or the end.
      if (text_.substr(pos_).starts_with(literal)) {
        value.kind = literal[0] == 'n' ? JsonValue::Kind::Null : JsonValue::Kind::Bool;
        value.text = literal;
        pos_ += std::string_view(literal).size();
        return value;
      }
    }
    const std::size_t start = pos_;
    if (pos_ < text_.size() && text_[pos_] == '-')
      ++pos_;
    // Marks the place after an optional minus, where a digit must stand: "-5" passes, while "-"
    // and "-x" are rejected below.
    const std::size_t digits = pos_;
    while (pos_ < text_.size() &&
           std::string_view("0123456789.eE+-").find(text_[pos_]) != std::string_view::npos)
      ++pos_;
    if (pos_ == digits || text_[digits] < '0' || text_[digits] > '9')
      fail("expected a value");
    value.kind = JsonValue::Kind::Number;
    // Keeps the spelling, so "1.50" stays "1.50" and no precision is lost.
    value.text = std::string(text_.substr(start, pos_ - start));
    return value;
  }

  // Decodes a string; \u escapes below 0x80 only, as the tool writes control characters.
  std::string parseString() {
    // expect skips blanks before the opening quote; from here on characters are read directly, so
    // blanks inside the string are kept.
    expect('"');
    std::string out;
    for (;;) {
      if (pos_ >= text_.size())
        fail("unterminated string");
      const char c = text_[pos_++];
      if (c == '"')
        return out;
      if (static_cast<unsigned char>(c) < 0x20)
        fail("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size())
        fail("unterminated escape");
      const char e = text_[pos_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          if (pos_ + 4 > text_.size())
            fail("short \\u escape");
          const unsigned long code = std::stoul(std::string(text_.substr(pos_, 4)), nullptr, 16);
          if (code >= 0x80)
            fail("\\u escape beyond ASCII");
          out += static_cast<char>(code);
          pos_ += 4;
          break;
        }
        default:
          fail("unknown escape");
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

// Resolves one step and recurses for the rest: "items.0.name" looks up "items", then index 0, then
// "name". The reference points into this tree and lasts only as long as it does. A member whose
// name contains a dot cannot be reached.
const JsonValue& JsonValue::at(std::string_view path) const {
  const std::size_t dot = path.find('.');
  const std::string_view step = path.substr(0, dot);
  const JsonValue* found = nullptr;
  if (kind == Kind::Object) {
    for (const auto& [name, value] : members) {
      // No early exit, so the last of several equal names wins.
      if (name == step)
        found = &value;
    }
  } else if (kind == Kind::Array && !step.empty() &&
             step.find_first_not_of("0123456789") == std::string_view::npos) {
    const std::size_t index = std::stoul(std::string(step));
    if (index < items.size())
      found = &items[index];
  }
  if (!found)
    throw std::out_of_range("JSON: no " + std::string(step));
  return dot == std::string_view::npos ? *found : found->at(path.substr(dot + 1));
}

std::vector<std::string> JsonValue::memberNames() const {
  std::vector<std::string> names;
  for (const auto& member : members)
    names.push_back(member.first);
  return names;
}

JsonValue parseJson(std::string_view text) {
  return Parser(text).document();
}

}  // namespace kestro::test
