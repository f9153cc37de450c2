#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

class LineCursor;
struct KeyEntry;

// One problem of a data file found by a loader in its collecting mode.
struct LoadProblem {
  enum class Kind {
    kFault,       // the file would be refused: message is the program's own text
    kUnknownKey,  // a header-like line that no key of the file matches; read as a comment
  };
  Kind kind = Kind::kFault;
  std::string message;
  std::string file;
  int line = 0;  // 1-based; 0 when no line is known
  // The key of the section whose reading failed, or the unknown key as written; empty
  // when the fault belongs to the file as a whole.
  std::string group;
  // What is wrong, in plain words: the reason of the fault, or for an unknown key the
  // nearest key of the file.
  std::string reason;
};

// The collecting mode of the loaders. A loader given one reads its whole file: a section
// that fails is noted and reading goes on at the line after the one at fault, as if the
// rest of the section were comment lines; a check that runs once the file is read is
// noted the same way. What such a load returns holds what could be read, for checking
// only: a drive never uses it. The normal load path, without one, stops at the first
// fault.
class LoadProblems {
 public:
  void add(LoadProblem problem) { problems_.push_back(std::move(problem)); }
  const std::vector<LoadProblem>& all() const { return problems_; }
  bool empty() const { return problems_.empty(); }
  void dropLast() { problems_.pop_back(); }

 private:
  std::vector<LoadProblem> problems_;
};

// How the key table loop hands on what it meets in the collecting mode; readDataFile sets
// one on its cursor.
class SectionRecovery {
 public:
  virtual ~SectionRecovery() = default;
  // Called inside the catch block of a section handler's FormatFault or LoadError.
  virtual void sectionFailed(std::string_view key, const LineCursor& cursor) = 0;
  // A top-level line that begins with "[" and matched no key of table.
  virtual void unknownKey(const LineCursor& cursor, std::span<const KeyEntry> table) = 0;
};

}  // namespace kestro
