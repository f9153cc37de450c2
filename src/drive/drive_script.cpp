/*
 * Reads a drive script into events and plays them on a session in step with its virtual clock.
 * readDriveScript splits each line into words, has readEvent make one event of them and stops at
 * the first bad line. ScriptPlayer then runs the clock up to each event before handing it to the
 * session, so that an input falls between the same steps on each run.
 */
#include "drive/drive_script.h"

#include <charconv>
#include <sstream>

#include "controls/game_controllers.h"
#include "drive/drive_session.h"
#include "drive/virtual_clock.h"

namespace kestro {

// Splits at any white space, so indentation and a carriage return at the line's end disappear.
std::vector<std::string> scriptWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  for (std::string word; in >> word;)
    result.push_back(word);
  return result;
}

namespace {

// The whole text must be the number: "12x" stops early and fails, as do an empty text and a number
// too large for 64 bits. ms may have been written even when the result is false.
bool wholeMs(const std::string& text, std::int64_t& ms) {
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, ms);
  return failure == std::errc() && stop == end && ms >= 0;
}

// Needs at least one field, which the caller ensures by skipping blank lines. Verbs are tried
// first; what none of them takes is read as a key, so "500 pause x" ends as "more than one key".
ScriptEvent readEvent(const std::vector<std::string>& fields, int lineNumber) {
  ScriptEvent event;
  event.line = lineNumber;
  std::string time = fields[0];
  // "500/12" means time 500 after exactly 12 steps; the part from the slash on is cut off before
  // the time is read.
  if (const std::size_t slash = time.find('/'); slash != std::string::npos) {
    std::int64_t steps = 0;
    if (!wholeMs(time.substr(slash + 1), steps))
      throw DriveScriptError(lineNumber, "no number of steps after \"/\" in \"" + time + "\"");
    event.stepsBefore = steps;
    time.resize(slash);
  }
  if (!wholeMs(time, event.ms))
    throw DriveScriptError(lineNumber, "no time in milliseconds before \"" + fields[0] + "\"");
  if (fields.size() == 2 && fields[1] == "pause") {
    event.input = ScriptEvent::Input::kPause;
    return event;
  }
  if (fields.size() >= 2 && fields[1] == "set") {
    const std::optional<DriveSwitch> which =
        fields.size() == 4 ? driveSwitchFromName(fields[2]) : std::nullopt;
    // A switch was found only if there are four fields, so fields[3] exists whenever it is looked
    // at.
    if (!which || (fields[3] != "0" && fields[3] != "1"))
      throw DriveScriptError(lineNumber,
                             "\"set\" wants a switch (calloutsOff or "
                             "atsBeginnerMode) and 0 or 1");
    event.input = ScriptEvent::Input::kSwitch;
    event.driveSwitch = *which;
    event.value = fields[3] == "1" ? 1 : 0;
    return event;
  }
  if (fields.size() >= 2 && fields[1] == "jump") {
    std::int64_t station = 0;
    // The upper bound also keeps the cast to int below within range.
    if (fields.size() != 3 || !wholeMs(fields[2], station) || station > 9999)
      throw DriveScriptError(lineNumber, "\"jump\" wants the number of a station");
    event.input = ScriptEvent::Input::kJump;
    event.value = static_cast<int>(station);
    return event;
  }
  const std::string verb = fields.size() > 1 ? fields[1] : "";
  if (verb == "serial") {
    if (fields.size() != 3)
      throw DriveScriptError(lineNumber, "\"serial\" takes one word of text");
    event.input = ScriptEvent::Input::kSerial;
    event.bytes = serialTextBytes(fields[2], lineNumber);
    return event;
  }
  if (verb == "pad") {
    event.input = ScriptEvent::Input::kPad;
    event.pad = readPadChange(fields, 2, lineNumber);
    // readPadChange leaves the time at 0, so the event's own is copied in.
    event.pad.ms = event.ms;
    return event;
  }
  if (verb == "controller") {
    const char* end = fields.size() == 3 ? fields[2].data() + fields[2].size() : nullptr;
    int type = -1;
    if (end) {
      const auto [stop, failure] = std::from_chars(fields[2].data(), end, type);
      // A text such as "2x" has already put 2 into type; -1 makes the range check below refuse it.
      if (failure != std::errc() || stop != end)
        type = -1;
    }
    if (type < 0 || type >= kControllerTypeCount) {
      throw DriveScriptError(
          lineNumber, "\"controller\" takes a type 0.." + std::to_string(kControllerTypeCount - 1));
    }
    event.input = ScriptEvent::Input::kController;
    event.controllerType = type;
    return event;
  }
  if (fields.size() == 3 && fields[1] == "wheel" && (fields[2] == "down" || fields[2] == "up")) {
    event.input =
        fields[2] == "down" ? ScriptEvent::Input::kWheelDown : ScriptEvent::Input::kWheelUp;
    return event;
  }
  // Where the key's name stands: field 1, or field 2 after "type" or "release". "500 type" alone
  // therefore fails for want of a key.
  std::size_t keyField = 1;
  if (fields.size() > 1 && fields[1] == "type") {
    event.input = ScriptEvent::Input::kType;
    keyField = 2;
  }
  if (fields.size() > 1 && fields[1] == "release") {
    event.release = true;
    keyField = 2;
  }
  if (fields.size() <= keyField)
    throw DriveScriptError(lineNumber, "no key after the time");
  if (fields.size() > keyField + 1)
    throw DriveScriptError(lineNumber, "more than one key: \"" + fields[keyField + 1] + "\"");
  const std::optional<Key> key = keyFromName(fields[keyField]);
  if (!key)
    throw DriveScriptError(lineNumber, "unknown key \"" + fields[keyField] + "\"");
  event.key = *key;
  return event;
}

}  // namespace

DriveScriptError::DriveScriptError(int line, const std::string& problem)
    : std::runtime_error("script line " + std::to_string(line) + ": " + problem), line_(line) {}

std::vector<ScriptEvent> readDriveScript(std::istream& in) {
  std::vector<ScriptEvent> events;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    // Skipped lines count too, so an error names the line as numbered in the script.
    ++lineNumber;
    const std::vector<std::string> fields = scriptWords(line);
    if (fields.empty() || fields[0][0] == '#')
      continue;
    ScriptEvent event = readEvent(fields, lineNumber);
    // Equal times are allowed, and such events keep their order in the script.
    if (!events.empty() && event.ms < events.back().ms) {
      throw DriveScriptError(lineNumber, "time " + std::to_string(event.ms) +
                                             " ms is before the previous event's " +
                                             std::to_string(events.back().ms) + " ms");
    }
    events.push_back(event);
  }
  return events;
}

ScriptPlayer::ScriptPlayer(DriveSession& session, VirtualClock& clock,
                           std::vector<ScriptEvent> events)
    : session_(session), clock_(clock), events_(std::move(events)) {}

// Plays the events due up to wallMs; next_ stays between calls, so a later call goes on where this
// one ended. In a drive not paused, an event at 100 ms comes after the fast step of 99 ms and
// before the tick of 100 ms. The loop stops at the first later event, so events_ must be in time
// order.
void ScriptPlayer::runUntil(const DriveLock& lock, std::int64_t wallMs) {
  while (next_ < events_.size() && events_[next_].ms <= wallMs) {
    const ScriptEvent& event = events_[next_++];
    // Every step due before the event's time runs first; the step at its time after it.
    // A recorded event comes after the very steps it came after.
    if (event.stepsBefore)
      clock_.runSteps(lock, *event.stepsBefore);
    else
      clock_.runUntil(lock, event.ms - 1);
    // An action takes the place of the input, whatever its kind.
    if (event.action) {
      event.action(lock);
      continue;
    }
    switch (event.input) {
      case ScriptEvent::Input::kKey:
        if (event.release)
          session_.keyUp(lock, event.key);
        else
          session_.keyDown(lock, event.key);
        break;
      case ScriptEvent::Input::kType:
        session_.typeCharacter(lock, event.key.character);
        break;
      case ScriptEvent::Input::kWheelDown:
        session_.wheelDown(lock);
        break;
      case ScriptEvent::Input::kWheelUp:
        session_.wheelUp(lock);
        break;
      case ScriptEvent::Input::kSwitch:
        session_.setSwitch(lock, event.driveSwitch, event.value == 1);
        break;
      case ScriptEvent::Input::kPause:
        session_.start1Click(lock);
        break;
      case ScriptEvent::Input::kJump:
        // A station the menu does not offer changes nothing, as in the program.
        session_.StationClick(lock, event.value);
        break;
      case ScriptEvent::Input::kSerial:
        session_.RxChar(lock, event.bytes);
        break;
      case ScriptEvent::Input::kController:
        session_.changeControllerType(lock, event.controllerType);
        break;
      case ScriptEvent::Input::kPad:
        break;  // no device to play it on: its owner gives it an action
    }
  }
  // Runs the steps left after the last event, or all of them up to wallMs when no event was due.
  clock_.runUntil(lock, wallMs);
}

}  // namespace kestro
