#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

// Scripts of the external controllers for headless drives, read like key scripts: one
// event a line, "MS ...", MS whole milliseconds of drive time never earlier than the
// line before; blank lines and lines beginning "#" are skipped. A line that cannot be
// read throws DriveScriptError naming it.

// One change of a game controller: an axis (raw, -32768..32767, before the dead zone),
// the hat (SDL's bits: 0 centred, 1 up, 2 right, 4 down, 8 left, sums for diagonals), a
// button, or the device pulled out or plugged back in.
struct PadEvent {
  enum class Kind { Axis, Hat, Button, Unplug, Plug };
  std::int64_t ms = 0;
  Kind kind = Kind::Axis;
  int index = 0;  // axis or button number
  int value = 0;  // axis value, hat bits, or 1 down and 0 up
  int line = 0;
};

// "MS axis N VALUE", "MS hat VALUE", "MS button N down|up", "MS unplug", "MS plug".
std::vector<PadEvent> readPadScript(std::istream& in);
// One change as such a line has it after its time: words[first] is "axis", "hat",
// "button", "unplug" or "plug". The event's time is left at 0.
PadEvent readPadChange(const std::vector<std::string>& words, std::size_t first, int line);

// Text arriving from the serial port at a drive time, as the device sends it.
struct SerialEvent {
  std::int64_t ms = 0;
  std::string bytes;
  int line = 0;
};

// "MS TEXT": the text after the time and one blank, with "\r", "\n" and "\\" written as
// escapes (a carriage return, a line feed, a backslash), and "\xHH" for any byte.
std::vector<SerialEvent> readSerialScript(std::istream& in);
// The bytes of such a text; throws DriveScriptError naming line for a bad escape.
std::string serialTextBytes(const std::string& text, int line);
// The text of bytes, in one word: a carriage return and a line feed as "\r" and "\n", the
// backslash as "\\", every other byte outside the printable ASCII (the blank too) as
// "\xHH". serialTextBytes reads it back to the same bytes.
std::string serialText(std::string_view bytes);

}  // namespace kestro
