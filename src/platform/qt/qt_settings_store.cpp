#include "platform/qt/qt_settings_store.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <limits>
#include <memory>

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

std::optional<std::int32_t> QtSettingsStore::readInteger(std::string_view keyPath,
                                                         std::string_view name) const {
  const QStringList parts = qString(keyPath).split(u'\\', Qt::SkipEmptyParts);
  if (parts.size() < 3 || !sameName(parts[0], "Software") || !sameName(parts[1], organisation_))
    return std::nullopt;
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
    settings->beginGroup(group.isEmpty() ? application : application + u'/' + group);
  }

  const QString valueName = qString(name);
  if (!settings->contains(valueName))
    return std::nullopt;
  const QVariant value = settings->value(valueName);
  bool ok = false;
  const qlonglong number = value.toLongLong(&ok);
  if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(number);
}

}  // namespace kestro
