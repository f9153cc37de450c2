#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/key.h"

namespace kestro {

class DriveSession;
class DriveLock;
class VirtualClock;

// One key event of a scripted drive: a key pressed, or released, at a drive time.
struct ScriptEvent {
  std::int64_t ms = 0;  // drive time; the event takes effect before the first step at or after it
  Key key;
  bool release = false;
  int line = 0;  // 1-based line of the script
};

// A script line that cannot be read; what() names the line.
class DriveScriptError : public std::runtime_error {
 public:
  DriveScriptError(int line, const std::string& problem);
  int line() const { return line_; }

 private:
  int line_;
};

// Reads a key script: one event a line, "MS KEY" for a press and "MS release KEY" for a
// release, MS whole milliseconds of drive time, never earlier than the line before; KEY
// as keyFromName reads it ("z", "space", "Enter", "Shift+F2"). Blank lines and lines
// whose first non-blank character is "#" are skipped. Throws DriveScriptError for a
// line without a time, with an unknown key or with a time before the previous one.
std::vector<ScriptEvent> readDriveScript(std::istream& in);

// Plays a script into a drive run on the virtual clock.
class ScriptPlayer {
 public:
  ScriptPlayer(DriveSession& session, VirtualClock& clock, std::vector<ScriptEvent> events);

  // Runs the drive up to and including wallMs; each event due by then is handled
  // before the first step at or after its time. The caller holds the drive's lock.
  void runUntil(const DriveLock& lock, std::int64_t wallMs);

 private:
  DriveSession& session_;
  VirtualClock& clock_;
  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
};

}  // namespace kestro
