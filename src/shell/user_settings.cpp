/*
 * Loads and saves the driver's settings through QSettings, in the native store or in an INI file.
 * Both directions open the store afresh for each call and keep no state between calls. Reading
 * checks each value by itself and puts a default in place of one it cannot use, so it has no
 * failure to report; writing returns whether the store took the values.
 */
#include "shell/user_settings.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace kestro {
namespace {

// An INI file gets a "Kestro" group around the keys; the native store is already named by
// organisation and application.
std::unique_ptr<QSettings> openSettings(const SettingsLocation& location) {
  if (location.file().isEmpty())
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Lumeris"), QStringLiteral("Kestro"));
  auto settings = std::make_unique<QSettings>(location.file(), QSettings::IniFormat);
  settings->beginGroup(QStringLiteral("Kestro"));
  return settings;
}

// A stored whole number between low and high, or nothing. Stores that keep text (INI
// files) hand back a value with commas as a list of its parts: joined again, it is the
// one string that was written (and then, being no number, unreadable).
std::optional<int> readNumber(const QSettings& settings, const QString& name, int low, int high) {
  if (!settings.contains(name))
    return std::nullopt;
  const QVariant value = settings.value(name);
  const QString text =
      value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString();
  bool ok = false;
  // Spaces around the number are allowed: " 1 " reads as 1, while "1,5" or an empty text fails.
  const int number = text.trimmed().toInt(&ok);
  if (!ok || number < low || number > high)
    return std::nullopt;
  return number;
}

}  // namespace

UserSettings readUserSettings(const SettingsLocation& location, int controllerInUse) {
  const std::unique_ptr<QSettings> settings = openSettings(location);
  UserSettings read;
  const UserSettings defaults;
  // A flag takes 0 or 1 only: a stored "Information" of 2 gives its default, 1.
  const auto flag = [&](const char* name, int fallback) {
    return readNumber(*settings, QString::fromLatin1(name), 0, 1).value_or(fallback);
  };
  read.kanko = flag("Kanko", defaults.kanko);
  read.information = flag("Information", defaults.information);
  read.ats = flag("ATS", defaults.ats);
  read.tunnel = flag("Tunnel", defaults.tunnel);
  read.moji = flag("Moji", defaults.moji);
  read.controller =
      readNumber(*settings, QStringLiteral("Controller"), 0, 4).value_or(controllerInUse);
  return read;
}

bool writeUserSettings(const SettingsLocation& location, const UserSettings& values) {
  const std::unique_ptr<QSettings> settings = openSettings(location);
  settings->setValue(QStringLiteral("Kanko"), values.kanko);
  settings->setValue(QStringLiteral("Information"), values.information);
  settings->setValue(QStringLiteral("ATS"), values.ats);
  settings->setValue(QStringLiteral("Tunnel"), values.tunnel);
  settings->setValue(QStringLiteral("Moji"), values.moji);
  settings->setValue(QStringLiteral("Controller"), QString::number(values.controller));
  // Writes out now, so that the status below covers the actual saving and not just the values held
  // in memory.
  settings->sync();
  return settings->status() == QSettings::NoError;
}

}  // namespace kestro
