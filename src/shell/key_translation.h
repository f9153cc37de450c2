#pragma once

#include <optional>

#include "controls/key.h"

class QKeyEvent;

namespace kestro {

// The drive's key for a key event of any window that forwards keys: its name for the
// keys handled by name, the ASCII character it types (as the window system delivers it
// to a key press: Shift applied, Backspace and Enter as their control characters), and
// the modifiers. Nothing for a key that is neither (a lone modifier, a key typing a
// character outside ASCII).
std::optional<Key> toDriveKey(const QKeyEvent& event);

// The character a key event types as the drive reads it, 0 for none.
char typedCharacter(const QKeyEvent& event);

}  // namespace kestro
