#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "run_tool.h"

namespace kestro::test {

// Copies the settings files the program reads from its data folder (lumeris.dat and
// mascon.dat of tests/fixtures/settings) into folder.
void copySettingsFixtures(const std::filesystem::path& folder);
// Copies every file of the fixture folder (below tests/fixtures) into folder.
void copyFixtureFolder(const std::string& fixtureFolder, const std::filesystem::path& folder);

// Runs kestro-tool drive with the given arguments (those after "drive"), with the fixture
// calibration file as the user's settings.
ToolRun runToolDrive(const std::vector<std::string>& args);

// The cells of one line of a trace: split at each comma outside quotes, quotes taken off.
std::vector<std::string> splitCsv(const std::string& line);
// The lines of a text file (a trace as written), without their line ends.
std::vector<std::string> readLines(const std::filesystem::path& file);

// The trace file of a drive: one row per tick, the fields by the names of its first line.
class Trace {
 public:
  explicit Trace(const std::filesystem::path& file);

  std::size_t size() const { return rows_.size(); }
  // The field as written, or as a number; a name the trace lacks fails the test (and reads
  // as empty, or 0).
  const std::string& text(std::size_t row, const std::string& name) const;
  long double at(std::size_t row, const std::string& name) const;
  int integer(std::size_t row, const std::string& name) const {
    return static_cast<int>(at(row, name));
  }
  bool flag(std::size_t row, const std::string& name) const { return at(row, name) != 0; }

  // The first row at or after from for which the condition holds; size() when none does.
  template <class Condition>
  std::size_t first(Condition condition, std::size_t from = 0) const {
    for (std::size_t row = from; row < size(); ++row) {
      if (condition(row))
        return row;
    }
    return size();
  }
  // The first row at or after from where the field is set; size() when none is.
  std::size_t firstSet(const std::string& name, std::size_t from = 0) const {
    return first([&](std::size_t row) { return flag(row, name); }, from);
  }

 private:
  const std::string* find(std::size_t row, const std::string& name) const;

  std::vector<std::string> names_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace kestro::test
