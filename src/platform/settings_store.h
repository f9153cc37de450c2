#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestro {

// The per-user settings store (the registry under the current user on Windows). Keys are
// named by registry paths such as "\Software\Lumeris\Tivara", components separated by "\".
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The value name under the key at keyPath as a 32-bit integer. Nothing when the key or
  // the value is absent or the value is not an integer that fits. Reading never creates
  // or changes anything in the store.
  virtual std::optional<std::int32_t> readInteger(std::string_view keyPath,
                                                  std::string_view name) const = 0;
};

}  // namespace kestro
