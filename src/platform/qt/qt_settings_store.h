#pragma once

#include <QVariant>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

class QSettings;

namespace kestro {

// The settings store of one organisation through QSettings. A key path
// "\Software\<organisation>\<Application>[\Sub...]" names the application's settings and
// a group inside them; paths of other organisations hold nothing.
class QtSettingsStore : public SettingsStore {
 public:
  // The user's own store: the registry on Windows, Qt's per-user files elsewhere
  // (~/.config/<organisation>/<Application>.conf on Linux).
  static QtSettingsStore native(std::string organisation);
  // One INI file standing for the whole store of the organisation, for tests and headless
  // runs: "\Software\<organisation>\Tivara" is its section "[Tivara]".
  static QtSettingsStore iniFile(std::filesystem::path file, std::string organisation);

  std::optional<std::int32_t> readInteger(std::string_view keyPath,
                                          std::string_view name) const override;
  std::optional<std::string> readString(std::string_view keyPath,
                                        std::string_view name) const override;
  bool writeStrings(std::string_view keyPath, std::span<const NamedText> values) override;

 private:
  QtSettingsStore(std::string organisation, std::filesystem::path iniFile)
      : organisation_(std::move(organisation)), iniFile_(std::move(iniFile)) {}

  // The settings of the key at keyPath, its group entered; null for a path outside the
  // organisation.
  std::unique_ptr<QSettings> open(std::string_view keyPath) const;
  // The value stored under name, or none when the key or the value is absent.
  std::optional<QVariant> storedValue(std::string_view keyPath, std::string_view name) const;

  std::string organisation_;
  std::filesystem::path iniFile_;  // empty: the native store
};

}  // namespace kestro
