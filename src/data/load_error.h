#pragma once

#include <stdexcept>
#include <string>

namespace kestro {

// A data file that cannot be used. message() is the program's own text exactly as the
// user sees it in the message box; the rest says where and why, for the informative
// text under it and for kestro-tool's standard error.
class LoadError : public std::runtime_error {
 public:
  LoadError(std::string message, std::string file, int line, std::string reason);

  const std::string& message() const { return message_; }
  const std::string& file() const { return file_; }
  // 1-based number of the line being read; 0 when no line was read.
  int line() const { return line_; }
  const std::string& reason() const { return reason_; }
  // "FILE, line N: REASON", leaving out what is not known.
  std::string detail() const;

 private:
  std::string message_;
  std::string file_;
  int line_;
  std::string reason_;
};

}  // namespace kestro
