// kestro: the railway driving simulator a user starts. It is installed into the folder
// of its data files and finds every file there, whatever the working directory.
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <filesystem>

#include "shell/shell_environment.h"
#include "shell/side_windows.h"
#include "shell/title_screen.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("鉄道運転シミュレータ"));
  QApplication::setOrganizationName(QStringLiteral("Lumeris"));
  QApplication::setApplicationName(QStringLiteral("Kestro"));
  // The title screen hides while a drive runs; the program ends with the title screen.
  QApplication::setQuitOnLastWindowClosed(false);

  kestro::ShellEnvironment environment;
  environment.baseDir = std::filesystem::path(QApplication::applicationDirPath().toStdString());
  // As for kestro-tool: one INI file in place of the user's own settings, for tests and
  // trial runs that must leave those alone.
  const QByteArray settingsFile = qgetenv("KESTRO_SETTINGS_FILE");
  if (!settingsFile.isEmpty())
    environment.settings = kestro::SettingsLocation::iniFile(QString::fromLocal8Bit(settingsFile));

  // Made hidden before the title screen, and gone after it and its driving window.
  kestro::SideWindows sideWindows(environment);
  kestro::TitleScreen title(environment);
  QObject::connect(&title, &kestro::TitleScreen::finished, &application, &QApplication::quit);
  if (!title.start())
    return 1;
  title.show();
  return QApplication::exec();
}
