/*
 * Turns text scripts of timed device input into event lists, and converts serial bytes to and from
 * a printable escaped form. For a pad script, scriptWords splits each line, readPadChange reads
 * the change and padEvent adds the time. readSerialScript cuts its lines itself, because blanks
 * after the time belong to the text. Times in a script may repeat but not go back, and a fault is
 * thrown as a DriveScriptError with its line number.
 */
#include "drive/device_scripts.h"

#include <charconv>
#include <sstream>

#include "drive/drive_script.h"

namespace kestro {
namespace {

// The whole text must be the number. "12x", "+5", " 5" and an empty text are refused, since
// from_chars takes neither a plus sign nor leading blanks.
template <class Number>
bool number(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  return failure == std::errc() && stop == end;
}

std::int64_t timeOf(const std::string& field, std::int64_t previous, int line) {
  std::int64_t ms = 0;
  if (!number(field, ms) || ms < 0)
    throw DriveScriptError(line, "no time in milliseconds before \"" + field + "\"");
  // After 500, another 500 passes and 499 is refused, so the events come out sorted by time.
  if (ms < previous) {
    throw DriveScriptError(line, "time " + std::to_string(ms) + " ms is before the previous " +
                                     std::to_string(previous) + " ms");
  }
  return ms;
}

// Both limits are allowed values. what opens the message, as in: an axis 0..5, not "7".
int ranged(const std::string& field, int low, int high, const char* what, int line) {
  int value = 0;
  if (!number(field, value) || value < low || value > high) {
    throw DriveScriptError(line, std::string(what) + " " + std::to_string(low) + ".." +
                                     std::to_string(high) + ", not \"" + field + "\"");
  }
  return value;
}

PadEvent padEvent(const std::vector<std::string>& f, std::int64_t previous, int line) {
  // The change is read first. It throws unless there is a word at index 1, so f[0] surely exists
  // on the next line.
  PadEvent event = readPadChange(f, 1, line);
  event.ms = timeOf(f[0], previous, line);
  return event;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// A carriage return counts as blank here, so an empty line with a Windows ending is skipped too.
bool skipped(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#';
}

}  // namespace

PadEvent readPadChange(const std::vector<std::string>& words, std::size_t first, int line) {
  PadEvent event;
  event.line = line;
  // The sizes are unsigned, so a plain subtraction would wrap to a huge count when first lies past
  // the end.
  const std::size_t count = words.size() > first ? words.size() - first : 0;
  const auto word = [&](std::size_t k) -> const std::string& { return words[first + k]; };
  const std::string verb = count > 0 ? word(0) : "";
  // Counts the words after the verb. It has to run before word(1) or word(2) is used, as word does
  // not check its index.
  const auto expect = [&](std::size_t values) {
    if (count != values + 1)
      throw DriveScriptError(line,
                             "\"" + verb + "\" takes " + std::to_string(values) + " value(s)");
  };
  if (verb == "axis") {
    expect(2);
    event.kind = PadEvent::Kind::Axis;
    event.index = ranged(word(1), 0, 5, "an axis", line);
    event.value = ranged(word(2), -32768, 32767, "an axis value", line);
  } else if (verb == "hat") {
    expect(1);
    event.kind = PadEvent::Kind::Hat;
    // Four direction bits, so 0 is a centred hat and 15 has every bit set.
    event.value = ranged(word(1), 0, 15, "hat bits", line);
  } else if (verb == "button") {
    expect(2);
    event.kind = PadEvent::Kind::Button;
    event.index = ranged(word(1), 0, 15, "a button", line);
    if (word(2) != "down" && word(2) != "up")
      throw DriveScriptError(line, "a button goes down or up, not \"" + word(2) + "\"");
    event.value = word(2) == "down" ? 1 : 0;
  } else if (verb == "unplug" || verb == "plug") {
    expect(0);
    event.kind = verb == "plug" ? PadEvent::Kind::Plug : PadEvent::Kind::Unplug;
  } else {
    throw DriveScriptError(
        line, "no controller change \"" + verb + "\": axis, hat, button, unplug or plug");
  }
  return event;
}

std::string serialTextBytes(const std::string& text, int line) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes.push_back(text[i]);
      continue;
    }
    // A backslash at the very end gives '\0' here, which matches no escape and so ends in the
    // error below.
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (next == 'r') {
      bytes.push_back('\r');
    } else if (next == 'n') {
      bytes.push_back('\n');
    } else if (next == '\\') {
      bytes.push_back('\\');
    } else if (next == 'x' && i + 3 < text.size() && hexDigit(text[i + 2]) >= 0 &&
               hexDigit(text[i + 3]) >= 0) {
      // "\x1B" gives 1 * 16 + 11 = 27. The two digits are skipped here, the letter below and the
      // backslash by the loop, four characters in all.
      bytes.push_back(static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3])));
      i += 2;
    } else {
      throw DriveScriptError(line, "an escape is \\r, \\n, \\\\ or \\xHH");
    }
    ++i;
  }
  return bytes;
}

// The reverse of serialTextBytes, which turns the result back into the same bytes. A space becomes
// \x20, so the text holds no blanks.
std::string serialText(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (const char c : bytes) {
    // char may be signed, and a negative value would give a wrong index into kHex. Byte 0xE9 gives
    // the digits 14 and 9, written \xE9.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      text += "\\r";
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '\\') {
      text += "\\\\";
    } else if (byte > ' ' && byte < 0x7F) {
      text.push_back(c);
    } else {
      text += "\\x";
      text.push_back(kHex[byte >> 4]);
      text.push_back(kHex[byte & 15]);
    }
  }
  return text;
}

std::vector<PadEvent> readPadScript(std::istream& in) {
  std::vector<PadEvent> events;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    // Skipped lines count as well, so the number matches the line in an editor.
    ++lineNumber;
    if (skipped(line))
      continue;
    events.push_back(
        padEvent(scriptWords(line), events.empty() ? 0 : events.back().ms, lineNumber));
  }
  return events;
}

std::vector<SerialEvent> readSerialScript(std::istream& in) {
  std::vector<SerialEvent> events;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();  // a script written on Windows
    if (skipped(line))
      continue;
    const std::size_t start = line.find_first_not_of(" \t");
    // Without a blank this is npos. The substr below then runs to the end of the line, and the
    // missing text is reported after the time has been checked.
    const std::size_t blank = line.find_first_of(" \t", start);
    SerialEvent event;
    event.line = lineNumber;
    event.ms = timeOf(line.substr(start, blank - start), events.empty() ? 0 : events.back().ms,
                      lineNumber);
    if (blank == std::string::npos || blank + 1 >= line.size())
      throw DriveScriptError(lineNumber, "no text after the time");
    // Exactly one blank separates time and text. A second one is already part of the bytes sent.
    event.bytes = serialTextBytes(line.substr(blank + 1), lineNumber);
    events.push_back(std::move(event));
  }
  return events;
}

}  // namespace kestro
