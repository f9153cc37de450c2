#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kestro {

// A data file read whole and decoded from CP932 into UTF-8 lines, without line ends and
// untrimmed. Lines end at LF; one CR before it (Windows line ends) is removed, and a last
// line without a line end is kept.
class TextFile {
 public:
  // Lines longer than this are not text a user wrote; the file is refused.
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;
  static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024 * 1024;

  // Reads the file at path. Throws FormatFault when it cannot be opened (missing, a
  // folder, unreadable), is too large, holds a NUL byte or a line that is too long, or is
  // not valid CP932; the fault names the line where it knows one.
  static TextFile read(const std::filesystem::path& path);

  // Decodes text already in memory, with the same rules.
  static TextFile fromBytes(const std::string& bytes);

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// The reading position in a TextFile. Section handlers read their value lines and rows
// through next(); the top-level loop asks atEnd() before each line.
class SectionRecovery;

class LineCursor {
 public:
  explicit LineCursor(const TextFile& file) : lines_(&file.lines()) {}

  bool atEnd() const { return index_ >= lines_->size(); }
  // The next line. Throws FormatFault when the file ends inside a section.
  const std::string& next();
  // The last line read; empty before the first.
  const std::string& current() const;
  // 1-based number of the last line read; 0 before the first.
  int lineNumber() const { return static_cast<int>(index_); }

  // Set in the collecting mode of the loaders only (see LoadProblems); null otherwise.
  SectionRecovery* recovery() const { return recovery_; }
  void setRecovery(SectionRecovery* recovery) { recovery_ = recovery; }

 private:
  const std::vector<std::string>* lines_;
  std::size_t index_ = 0;
  SectionRecovery* recovery_ = nullptr;
};

// A terminator line closes a table: any line whose first character is "#".
inline bool isTerminator(const std::string& line) {
  return !line.empty() && line[0] == '#';
}

}  // namespace kestro
