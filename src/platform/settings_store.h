#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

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

  // The value name under the key at keyPath as text (UTF-8). Nothing when the key or the
  // value is absent. A store that keeps no texts has none.
  virtual std::optional<std::string> readString(std::string_view /*keyPath*/,
                                                std::string_view /*name*/) const {
    return std::nullopt;
  }

  // Writes every (name, text) pair under the key at keyPath, creating the key, and makes
  // sure the store holds them before it returns. False when any of them could not be
  // written or kept (a file that cannot be written, a key that cannot be opened); what
  // was written of them may then be lost. A store that keeps no texts writes nothing.
  using NamedText = std::pair<std::string_view, std::string_view>;
  virtual bool writeStrings(std::string_view /*keyPath*/, std::span<const NamedText> /*values*/) {
    return false;
  }
};

}  // namespace kestro
