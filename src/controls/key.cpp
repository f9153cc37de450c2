/*
 * Converts between a key's written name and the Key record, in both directions over one table, so
 * a name added there is both read and written. Reading strips the modifier prefixes first and then
 * tries space, the table and a single character in turn.
 */
#include "controls/key.h"

#include <array>
#include <utility>

namespace kestro {
namespace {

constexpr std::array<std::pair<std::string_view, NamedKey>, 19> kNames{{
    {"Backspace", NamedKey::Backspace},
    {"ScrollLock", NamedKey::ScrollLock},
    {"Up", NamedKey::Up},
    {"Down", NamedKey::Down},
    {"Enter", NamedKey::Enter},
    {"PageUp", NamedKey::PageUp},
    {"PageDown", NamedKey::PageDown},
    {"F1", NamedKey::F1},
    {"F2", NamedKey::F2},
    {"F3", NamedKey::F3},
    {"F4", NamedKey::F4},
    {"F5", NamedKey::F5},
    {"F6", NamedKey::F6},
    {"F7", NamedKey::F7},
    {"F8", NamedKey::F8},
    {"F9", NamedKey::F9},
    {"F10", NamedKey::F10},
    {"F11", NamedKey::F11},
    {"F12", NamedKey::F12},
}};

// The control character a named key types, or 0.
char typedCharacter(NamedKey named) {
  switch (named) {
    case NamedKey::Backspace:
      return '\b';
    case NamedKey::Enter:
      return '\r';
    default:
      return 0;
  }
}

bool takePrefix(std::string_view& name, std::string_view prefix) {
  // A lone "+" is the plus key, not a prefix.
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
    return false;
  name.remove_prefix(prefix.size());
  return true;
}

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  Key key;
  // Repeats until a pass takes nothing, so prefixes may come in any order: "Ctrl+Shift++" loses
  // "Ctrl+", then "Shift+", and leaves "+" as the key.
  for (bool more = true; more;) {
    more = false;
    if (takePrefix(name, "Shift+"))
      key.shift = more = true;
    else if (takePrefix(name, "Ctrl+"))
      key.ctrl = more = true;
    else if (takePrefix(name, "Alt+"))
      key.alt = more = true;
  }
  if (name == "space") {
    key.character = ' ';
    return key;
  }
  for (const auto& [written, named] : kNames) {
    if (name == written) {
      key.named = named;
      key.character = typedCharacter(named);
      return key;
    }
  }
  // Space is left out because it has its written name, and control characters and bytes beyond
  // ASCII fail one of the bounds whether char is signed or not.
  if (name.size() == 1 && name[0] > ' ' && name[0] < 0x7f) {
    key.character = name[0];
    return key;
  }
  return std::nullopt;
}

// Modifiers come out in one fixed order, so "Ctrl+Shift+z" read and written again becomes
// "Shift+Ctrl+z".
std::string keyName(const Key& key) {
  std::string name;
  if (key.shift)
    name += "Shift+";
  if (key.ctrl)
    name += "Ctrl+";
  if (key.alt)
    name += "Alt+";
  // The table goes before the character, since Enter and Backspace also carry a control character
  // that must not be written.
  for (const auto& [written, named] : kNames) {
    if (key.named == named)
      return name + std::string(written);
  }
  if (key.character == ' ')
    return name + "space";
  return name + std::string(1, key.character);
}

}  // namespace kestro
