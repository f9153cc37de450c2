#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestro {

// The keys the driving window handles by name rather than by the character they type.
enum class NamedKey {
  None,
  Backspace,
  ScrollLock,
  Up,
  Down,
  Enter,
  PageUp,
  PageDown,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// One key of the keyboard as the driving window receives it, whatever the window
// toolkit: the character it types (0 for none) and its name for keys handled by name,
// with the modifiers held. Backspace and Enter type their control characters, as the
// window system delivers them.
struct Key {
  char character = 0;
  NamedKey named = NamedKey::None;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;

  // Shift held alone, without Ctrl or Alt.
  bool shiftOnly() const { return shift && !ctrl && !alt; }
  // No modifier at all.
  bool plain() const { return !shift && !ctrl && !alt; }

  bool operator==(const Key&) const = default;
};

// A key by its written name: one printable character ("z", "8", ","), "space", or a key
// name ("Enter", "F2", "Backspace", "PageUp", "PageDown", "ScrollLock", "Up", "Down"),
// each optionally after "Shift+", "Ctrl+" or "Alt+" prefixes. Names are matched as
// written; nothing for a name that is none of these.
std::optional<Key> keyFromName(std::string_view name);

// The written name of a key, as keyFromName reads it.
std::string keyName(const Key& key);

}  // namespace kestro
