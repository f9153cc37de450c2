#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace kestro::demo {

// The lines of one data file being put together: a key and its value lines, remarks,
// tables closed by "#".
class DataLines {
 public:
  DataLines& line(std::string text) {
    lines_.push_back(std::move(text));
    return *this;
  }
  template <typename... Values>
  DataLines& key(const std::string& name, const Values&... values) {
    line(name);
    (line(text(values)), ...);
    return *this;
  }
  // A comma row.
  template <typename... Values>
  DataLines& row(const Values&... values) {
    std::string joined;
    ((joined += (joined.empty() ? "" : ",") + text(values)), ...);
    return line(joined);
  }
  DataLines& end() { return line("#"); }

  const std::vector<std::string>& lines() const { return lines_; }

  static std::string text(const std::string& s) { return s; }
  static std::string text(const char* s) { return s; }
  static std::string text(int v) { return std::to_string(v); }
  // Decimals without exponent and without trailing zeros beyond the first place.
  static std::string text(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", v);
    std::string s = buffer;
    while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.')
      s.pop_back();
    return s;
  }

 private:
  std::vector<std::string> lines_;
};

}  // namespace kestro::demo
