/*
 * Maps registry-style key paths onto QSettings, either the user's native store or one INI file
 * that stands for it. Reads and writes go through open, which checks the path and enters the key's
 * group; each call makes its own QSettings, so nothing is cached in the store object. Reads give
 * none for a foreign path, an absent value or one that does not convert; writes give false on
 * failure.
 */
#include "platform/qt/qt_settings_store.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

namespace kestro {
namespace {

QString qString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Registry paths ignore letter case; "Software" and the organisation are matched so.
bool sameName(const QString& a, const std::string& b) {
  return a.compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

QtSettingsStore QtSettingsStore::native(std::string organisation) {
  return QtSettingsStore(std::move(organisation), {});
}

QtSettingsStore QtSettingsStore::iniFile(std::filesystem::path file, std::string organisation) {
  return QtSettingsStore(std::move(organisation), std::move(file));
}

std::unique_ptr<QSettings> QtSettingsStore::open(std::string_view keyPath) const {
  // Empty parts are skipped, so a leading backslash makes no difference. With organisation Org,
  // "\Software\Org\App\Sub\Deep" gives application "App" and group "Sub/Deep"; "\Software\Org" has
  // only two parts and is refused.
  const QStringList parts = qString(keyPath).split(u'\\', Qt::SkipEmptyParts);
  if (parts.size() < 3 || !sameName(parts[0], "Software") || !sameName(parts[1], organisation_))
    return nullptr;
  const QString application = parts[2];
  const QString group = parts.mid(3).join(u'/');

  // A QSettings writes back only what was changed, so a store that is only read is left
  // exactly as it was (an absent key or file is not created).
  std::unique_ptr<QSettings> settings;
  if (iniFile_.empty()) {
    settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QString::fromStdString(organisation_), application);
    if (!group.isEmpty())
      settings->beginGroup(group);
  } else {
    settings = std::make_unique<QSettings>(QString::fromStdString(iniFile_.string()),
                                           QSettings::IniFormat);
    // One file holds all applications, so the application's name leads the group: "App/Sub/Deep"
    // in the example above, where the native store enters just "Sub/Deep".
    settings->beginGroup(group.isEmpty() ? application : application + u'/' + group);
  }
  return settings;
}

std::optional<QVariant> QtSettingsStore::storedValue(std::string_view keyPath,
                                                     std::string_view name) const {
  const std::unique_ptr<QSettings> settings = open(keyPath);
  const QString valueName = qString(name);
  // Asking contains first keeps an absent value apart from one stored as empty text.
  if (!settings || !settings->contains(valueName))
    return std::nullopt;
  return settings->value(valueName);
}

std::optional<std::int32_t> QtSettingsStore::readInteger(std::string_view keyPath,
                                                         std::string_view name) const {
  const std::optional<QVariant> value = storedValue(keyPath, name);
  if (!value)
    return std::nullopt;
  bool ok = false;
  // Text converts too, as an INI file gives its numbers as text. Converting to 64 bits first lets
  // the range check work: the text 3000000000 fits here, exceeds 2147483647 and reads as none
  // instead of wrapping to a negative number.
  const qlonglong number = value->toLongLong(&ok);
  if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(number);
}

std::optional<std::string> QtSettingsStore::readString(std::string_view keyPath,
                                                       std::string_view name) const {
  const std::optional<QVariant> value = storedValue(keyPath, name);
  if (!value)
    return std::nullopt;
  // An INI file reads a text with unquoted commas as a list of its parts: joined again,
  // it is the text as written.
  if (value->typeId() == QMetaType::QStringList)
    return value->toStringList().join(u',').toStdString();
  // A value stored as a number comes back as its decimal text.
  return value->toString().toStdString();
}

bool QtSettingsStore::writeStrings(std::string_view keyPath, std::span<const NamedText> values) {
  const std::unique_ptr<QSettings> settings = open(keyPath);
  if (!settings || !settings->isWritable())
    return false;
  for (const auto& [name, text] : values)
    settings->setValue(qString(name), qString(text));
  // setValue changes only the copy in memory; sync writes it out, and only then does status tell
  // whether the writing failed.
  settings->sync();
  return settings->status() == QSettings::NoError;
}

}  // namespace kestro
