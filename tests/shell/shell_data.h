#pragma once

#include <QString>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "line_folder.h"
#include "scratch_dir.h"
#include "shell/dialogs.h"
#include "shell/shell_environment.h"

// Qt's strings as their text in the failure messages of the tests.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << text.toStdString();
}

namespace kestro::test {

// The program's folder for the windows' tests: the settings fixtures, a fixture line as
// "line_down_local.dat" and a fixture vehicle as "train_KZ500.dat" (the first line and
// train of the title screen), and no pictures of the title screen, movie or sounds. The
// user's settings live in an INI file of a scratch folder. The dialogs are hooked for the
// fixture's life: message boxes are recorded, not shown.
class ShellData {
 public:
  ShellData();
  ~ShellData();
  ShellData(const ShellData&) = delete;
  ShellData& operator=(const ShellData&) = delete;

  ShellEnvironment& environment() { return environment_; }
  const std::filesystem::path& folder() const { return line_.path(); }
  QString settingsFile() const;
  // The messages shown so far, in order; taking them empties the record.
  std::vector<ShownMessage> takeMessages();
  // What the title screen's open dialog answers from now on (empty: cancelled).
  void chooseVehicleFile(const std::filesystem::path& file) { chosen_ = file; }
  const std::vector<QUrl>& openedUrls() const { return opened_; }

 private:
  LineFolder line_{"full_line.dat"};
  ScratchDir settings_{"settings"};
  ShellEnvironment environment_;
  std::vector<ShownMessage> messages_;
  std::filesystem::path chosen_;
  std::vector<QUrl> opened_;
};

// The number of messages whose text begins with prefix.
int countMessages(const std::vector<ShownMessage>& messages, const QString& prefix);

}  // namespace kestro::test
