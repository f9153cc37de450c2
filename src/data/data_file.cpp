/*
 * Reads a text file and runs the caller's parse function over it in one of two modes. Without a
 * problem list, the first format fault leaves as a LoadError. With one, a recovery object set on
 * the cursor notes failed sections and unknown keys, and a fault that still escapes the parse is
 * noted last, unless its line is already at fault. A file that cannot be read never reaches the
 * parse.
 */
#include "data/data_file.h"

#include <algorithm>
#include <string_view>

#include "data/edit_distance.h"
#include "data/key_table.h"
#include "data/load_error.h"
#include "data/load_problems.h"
#include "platform/format_fault.h"

namespace kestro {
namespace {

// The bracketed word a header-like line begins with, or the line up to its first blank.
std::string headerWord(const std::string& line) {
  // "[Stop] x" gives "[Stop]"; without a bracket, "Stop x" gives "Stop", and a line with no blank
  // is taken whole.
  const std::size_t close = line.find(']');
  if (close != std::string::npos)
    return line.substr(0, close + 1);
  return line.substr(0, line.find(' '));
}

class CollectingRecovery : public SectionRecovery {
 public:
  CollectingRecovery(const std::filesystem::path& path,
                     const std::function<std::string(const LineCursor*)>& messageFor,
                     LoadProblems& problems)
      : path_(path), messageFor_(messageFor), problems_(problems) {}

  // The fault in flight, as the normal path would have raised it.
  void noteFault(std::string_view group, const LineCursor& cursor) {
    try {
      // Rethrows the exception being handled to sort it by type, so this may only be called from
      // inside a catch block; with no exception in flight the program would terminate.
      throw;
    } catch (const FormatFault& fault) {
      // A fault without a line of its own (0) is placed at the cursor's present line.
      const int line = fault.line() > 0 ? fault.line() : cursor.lineNumber();
      problems_.add({LoadProblem::Kind::kFault, messageFor_(&cursor), path_.string(), line,
                     std::string(group), fault.what()});
    } catch (const LoadError& error) {
      problems_.add({LoadProblem::Kind::kFault, error.message(),
                     error.file().empty() ? path_.string() : error.file(), error.line(),
                     std::string(group), error.reason()});
    }
  }

  // A check of the whole file that fails at a line already at fault is what the failed
  // section left unread, not a fault of its own.
  void noteFileFault(const LineCursor& cursor) {
    const std::size_t before = problems_.all().size();
    noteFault("", cursor);
    if (problems_.all().size() == before + 1) {
      const LoadProblem& last = problems_.all().back();
      for (std::size_t i = 0; i < before; ++i) {
        const LoadProblem& p = problems_.all()[i];
        if (p.kind == LoadProblem::Kind::kFault && p.file == last.file && p.line == last.line &&
            last.line > 0) {
          problems_.dropLast();
          return;
        }
      }
    }
  }

  void sectionFailed(std::string_view key, const LineCursor& cursor) override {
    noteFault(key, cursor);
  }

  void unknownKey(const LineCursor& cursor, std::span<const KeyEntry> table) override {
    const std::string word = headerWord(cursor.current());
    std::string_view nearest;
    // One above the largest distance accepted: a 6-character word allows 2 edits, a 12-character
    // word 4.
    std::size_t best = std::max<std::size_t>(2, word.size() / 3) + 1;
    for (const KeyEntry& entry : table) {
      const std::size_t distance = editDistance(word, entry.key);
      // Strictly less, so the earlier table entry wins a tie.
      if (distance < best) {
        best = distance;
        nearest = entry.key;
      }
    }
    std::string reason = "the section is read as comment lines";
    // Distance 0: the key itself is spelt right, but the line holds more than the key.
    if (nearest == word)
      reason = std::string(nearest) + " must stand alone on its line; " + reason;
    else if (!nearest.empty())
      reason = "did you mean " + std::string(nearest) + "? " + reason;
    problems_.add({LoadProblem::Kind::kUnknownKey, "unknown key " + word, path_.string(),
                   cursor.lineNumber(), word, reason});
  }

 private:
  // References only, so the path, the message function and the problem list must outlive this
  // object.
  const std::filesystem::path& path_;
  const std::function<std::string(const LineCursor*)>& messageFor_;
  LoadProblems& problems_;
};

}  // namespace

void readDataFile(const std::filesystem::path& path,
                  const std::function<std::string(const LineCursor*)>& messageFor,
                  const std::function<void(LineCursor&)>& parse, LoadProblems* problems) {
  TextFile file;
  try {
    file = TextFile::read(path);
  } catch (const FormatFault& fault) {
    if (!problems)
      throw LoadError(messageFor(nullptr), path.string(), fault.line(), fault.what());
    problems->add({LoadProblem::Kind::kFault, messageFor(nullptr), path.string(), fault.line(), "",
                   fault.what()});
    return;
  }
  LineCursor cursor(file);
  if (!problems) {
    try {
      // A LoadError thrown by the parse itself passes through unchanged.
      parse(cursor);
    } catch (const FormatFault& fault) {
      const int line = fault.line() > 0 ? fault.line() : cursor.lineNumber();
      throw LoadError(messageFor(&cursor), path.string(), line, fault.what());
    }
    return;
  }
  CollectingRecovery recovery(path, messageFor, *problems);
  cursor.setRecovery(&recovery);
  try {
    parse(cursor);
  } catch (const FormatFault&) {
    // Called within the handler because noteFault rethrows the current exception.
    recovery.noteFileFault(cursor);
  } catch (const LoadError&) {
    recovery.noteFileFault(cursor);
  }
}

}  // namespace kestro
