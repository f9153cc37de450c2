#include "shell/key_translation.h"

#include <QKeyEvent>
#include <QString>
#include <array>
#include <utility>

namespace kestro {
namespace {

constexpr std::array<std::pair<int, NamedKey>, 19> kNamedKeys{{
    {Qt::Key_Backspace, NamedKey::Backspace},
    {Qt::Key_ScrollLock, NamedKey::ScrollLock},
    {Qt::Key_Up, NamedKey::Up},
    {Qt::Key_Down, NamedKey::Down},
    {Qt::Key_Return, NamedKey::Enter},
    {Qt::Key_Enter, NamedKey::Enter},  // the keypad's
    {Qt::Key_PageUp, NamedKey::PageUp},
    {Qt::Key_PageDown, NamedKey::PageDown},
    {Qt::Key_F1, NamedKey::F1},
    {Qt::Key_F2, NamedKey::F2},
    {Qt::Key_F3, NamedKey::F3},
    {Qt::Key_F4, NamedKey::F4},
    {Qt::Key_F5, NamedKey::F5},
    {Qt::Key_F6, NamedKey::F6},
    {Qt::Key_F7, NamedKey::F7},
    {Qt::Key_F8, NamedKey::F8},
    {Qt::Key_F9, NamedKey::F9},
    {Qt::Key_F10, NamedKey::F10},
    {Qt::Key_F11, NamedKey::F11},
}};

NamedKey namedKey(int qtKey) {
  if (qtKey == Qt::Key_F12)
    return NamedKey::F12;
  for (const auto& [code, named] : kNamedKeys) {
    if (code == qtKey)
      return named;
  }
  return NamedKey::None;
}

}  // namespace

char typedCharacter(const QKeyEvent& event) {
  switch (event.key()) {
    // Some platforms deliver no text for these; the drive expects their control
    // characters as a key press types them.
    case Qt::Key_Backspace:
      return '\b';
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return '\r';
    default:
      break;
  }
  const QString text = event.text();
  if (text.size() != 1)
    return 0;
  const char16_t unit = text.at(0).unicode();
  // Control characters other than those above (Ctrl with a letter, Escape, Tab) type
  // nothing the drive handles, and non-ASCII characters never reach it.
  if (unit < u' ' || unit >= 0x7f)
    return 0;
  return static_cast<char>(unit);
}

std::optional<Key> toDriveKey(const QKeyEvent& event) {
  Key key;
  key.named = namedKey(event.key());
  key.character = typedCharacter(event);
  if (key.named == NamedKey::None && key.character == 0)
    return std::nullopt;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  key.shift = modifiers.testFlag(Qt::ShiftModifier);
  key.ctrl = modifiers.testFlag(Qt::ControlModifier);
  key.alt = modifiers.testFlag(Qt::AltModifier);
  return key;
}

}  // namespace kestro
