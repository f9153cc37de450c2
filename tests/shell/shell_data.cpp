/*
 * Fills a scratch program folder with fixtures and routes the program's dialogs into this object,
 * so a test can set the file dialog's answer beforehand and read back the messages and opened
 * links afterwards.
 */
#include "shell_data.h"

#include "tool_drive.h"

namespace kestro::test {

namespace fs = std::filesystem;

ShellData::ShellData() {
  copySettingsFixtures(folder());
  fs::rename(folder() / line_.lineFileName(), folder() / "line_down_local.dat");
  fs::copy_file(fs::path(KESTRO_FIXTURE_DIR) / "core" / "motion_train.dat",
                folder() / "train_KZ500.dat");
  environment_.baseDir = folder();
  environment_.settings = SettingsLocation::iniFile(settingsFile());
  // The hooks capture this object, so the destructor has to replace them before the members they
  // write to are gone.
  setDialogHooks({
      .message = [this](const ShownMessage& shown) { messages_.push_back(shown); },
      .chooseVehicleFile = [this] { return QString::fromStdString(chosen_.string()); },
      .openUrl = [this](const QUrl& url) { opened_.push_back(url); },
  });
}

ShellData::~ShellData() {
  setDialogHooks({});
}

QString ShellData::settingsFile() const {
  return QString::fromStdString((settings_.path() / "settings.ini").string());
}

std::vector<ShownMessage> ShellData::takeMessages() {
  return std::exchange(messages_, {});
}

int countMessages(const std::vector<ShownMessage>& messages, const QString& prefix) {
  int count = 0;
  for (const ShownMessage& message : messages)
    count += message.text.startsWith(prefix) ? 1 : 0;
  return count;
}

}  // namespace kestro::test
