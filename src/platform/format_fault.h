#pragma once

#include <stdexcept>
#include <string>

namespace kestro {

// Raised by the readers, decoders and conversions when outside data is not what its
// grammar allows. Each loader turns it into its file's LoadError, adding the message, the
// context label and the line being read.
class FormatFault : public std::runtime_error {
 public:
  // line: the 1-based line at fault when the raiser knows it better than the reading
  // position (a bad byte found while the file is decoded), else 0.
  explicit FormatFault(const std::string& what, int line = 0)
      : std::runtime_error(what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

}  // namespace kestro
