/*
 * Prepares data folders from the fixtures, runs the drive command on them and reads back the trace
 * it wrote. Trace splits the file into cells once, in its constructor, and keeps them as text; a
 * lookup finds the column by name and converts the cell only when a number is asked for. Lines are
 * split before cells, so a quoted cell can't span two lines.
 */
#include "tool_drive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kestro::test {

namespace fs = std::filesystem;

std::vector<std::string> splitCsv(const std::string& line) {
  // Every comma ends a cell, the last too (an empty last cell is a cell); a quoted cell
  // keeps its commas, and "" inside it stands for one quote.
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // This test must come before the one for a single quote, or a doubled quote would close the
    // cell and open it again. The line a,"x,""y""", gives three cells: a, then x,"y" and an empty
    // one.
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      cells.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

void copySettingsFixtures(const fs::path& folder) {
  const fs::path settings = fs::path(KESTRO_FIXTURE_DIR) / "settings";
  for (const char* file : {"lumeris.dat", "mascon.dat"})
    fs::copy_file(settings / file, folder / file);
}

void copyFixtureFolder(const std::string& fixtureFolder, const fs::path& folder) {
  // copy_file throws on a subfolder and on a name that already exists in the target.
  for (const auto& entry : fs::directory_iterator(fs::path(KESTRO_FIXTURE_DIR) / fixtureFolder))
    fs::copy_file(entry.path(), folder / entry.path().filename());
}

ToolRun runToolDrive(const std::vector<std::string>& args) {
  std::vector<std::string> all{"drive"};
  all.insert(all.end(), args.begin(), args.end());
  const fs::path settings = fs::path(KESTRO_FIXTURE_DIR) / "settings" / "calibration.ini";
  return runTool(all, {{"KESTRO_SETTINGS_FILE", settings.string()}});
}

std::vector<std::string> readLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

Trace::Trace(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  names_ = splitCsv(line);
  while (std::getline(in, line))
    rows_.push_back(splitCsv(line));
}

const std::string* Trace::find(std::size_t row, const std::string& name) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name)
      return &rows_.at(row).at(i);
  }
  ADD_FAILURE() << "no field " << name;
  return nullptr;
}

const std::string& Trace::text(std::size_t row, const std::string& name) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::string none;
  const std::string* cell = find(row, name);
  return cell ? *cell : none;
}

long double Trace::at(std::size_t row, const std::string& name) const {
  const std::string* cell = find(row, name);
  // stold stops at the first character that doesn't fit, so 06:59:40 reads as 6; a cell with no
  // number at its start throws.
  return cell ? std::stold(*cell) : 0;
}

}  // namespace kestro::test
